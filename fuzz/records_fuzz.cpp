// Decodes arbitrary bytes as game and team records. Every decoded record
// must encode back to the same bytes, and the helpers that read a record's
// fields must accept whatever the bytes hold.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "data/records.h"
#include "data/season_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const data::ConferenceTable conferences = data::ConferenceTable::Default();
  const std::span<const uint8_t> bytes(data, size);
  for (size_t at = 0; at + data::kGameRecordSize <= size; at += data::kGameRecordSize) {
    const auto record = bytes.subspan(at).first<data::kGameRecordSize>();
    const data::GameRecord game = data::DecodeGame(record);
    const auto encoded = data::EncodeGame(game);
    if (std::memcmp(encoded.data(), record.data(), encoded.size()) != 0) {
      std::abort();
    }
    (void)data::IsPlayed(game);
    (void)conferences.Label(game.Conf1);
    (void)conferences.Label(game.Conf2);
    (void)game.Team1.Trimmed();
    (void)data::ConferenceCode(game.Site.view());
  }
  for (size_t at = 0; at + data::kTeamRecordSize <= size; at += data::kTeamRecordSize) {
    const auto record = bytes.subspan(at).first<data::kTeamRecordSize>();
    const data::TeamRecord team = data::DecodeTeam(record);
    const auto encoded = data::EncodeTeam(team);
    if (std::memcmp(encoded.data(), record.data(), encoded.size()) != 0) {
      std::abort();
    }
    (void)conferences.Label(team.Conference);
  }
  return 0;
}
