#pragma once
// The records as they travel over the bridge, fields in their fixed order.

#include <nlohmann/json.hpp>

#include "lib/engine/server_manager.hpp"
#include "lib/model/model_gate.hpp"
#include "lib/model/model_import.hpp"

namespace velmora_red_lib {

nlohmann::ordered_json to_json(const Verdict& verdict);
nlohmann::ordered_json to_json(const ModelCheck& check);
nlohmann::ordered_json to_json(const ServerStatus& status);
nlohmann::ordered_json to_json(const StartError& error);
nlohmann::ordered_json to_json(const EngineLocations& locations);
nlohmann::ordered_json to_json(const ImportDone& done);
nlohmann::ordered_json to_json(const ImportFailure& failure);
nlohmann::ordered_json to_json(const ImportProgress::Snapshot& progress);

}  // namespace velmora_red_lib
