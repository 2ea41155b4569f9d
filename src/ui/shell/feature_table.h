#pragma once

// The dispatch table: which entry point each menu choice starts. The bar,
// pull-downs and week selectors know only codes; the subsystems register
// their entry points here.

#include <map>

#include "shell/context.h"

namespace shell {

using FeatureEntry = void (*)(Context&);

// Items started without a week selector, which have no menu code.
enum class Immediate {
  kViewTeams,
  kLineReport,
  kTeamReport,
  kPowerRankings,
  kSuperPowerRankings,
  kConferenceReport,
  kSeasonRecord,
};

struct FeatureTable {
  std::map<int, FeatureEntry> by_code;  // started by a week selector, by MenuCode
  std::map<Immediate, FeatureEntry> immediate;

  // The entry for a menu code, or nullptr when none is registered.
  FeatureEntry ForCode(int code) const;
  FeatureEntry ForItem(Immediate item) const;
};

// The table of every feature of the program.
FeatureTable MakeFeatureTable();

}  // namespace shell

// Each subsystem registers its entry points.
namespace schedule {
void RegisterFeatures(shell::FeatureTable& table);
}
namespace teams {
void RegisterFeatures(shell::FeatureTable& table);
}
namespace predict {
void RegisterFeatures(shell::FeatureTable& table);
}
namespace reports {
void RegisterFeatures(shell::FeatureTable& table);
}
