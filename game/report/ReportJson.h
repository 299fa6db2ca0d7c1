#pragma once
// The report as the driver's state line: one JSON object whose members keep the report's order
// and names (README, "Headless driver"). Nothing is left out, and an absent value is null.
#include <nlohmann/json.hpp>
#include <string>

#include "game/report/GameReport.h"

namespace game {

nlohmann::ordered_json reportJson(const GameReport& report);
// The object on one line. Text from the game that is not valid UTF-8 is written with U+FFFD in
// place of the bad bytes, so the line is always valid JSON.
std::string reportText(const GameReport& report);

}  // namespace game
