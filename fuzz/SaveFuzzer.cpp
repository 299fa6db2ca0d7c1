// Any bytes as the save file.
#include "engine/persist/SaveFile.h"
#include "fuzz/StoreFuzzer.h"

// The callback adds a key and then deletes it, so both kinds of change are exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::fuzzStore<engine::SaveFile>(data, size, "save.json", [](engine::SaveFile& s) {
    s.saveInt("fuzz.touched", 1);
    s.deleteKey("fuzz.touched");
  });
}
