#include "shell/feature_table.h"
#include "teams/match_ups_screen.h"
#include "teams/view_teams_screen.h"

namespace teams {

// "Game Match-UPS" of the Predictor pull-down.
inline constexpr int kGameMatchUpsCode = 15;

void RegisterFeatures(shell::FeatureTable& table) {
  table.immediate[shell::Immediate::kViewTeams] = &ViewTeams;
  table.by_code[kGameMatchUpsCode] = &ShowGameMatchUps;
}

}  // namespace teams
