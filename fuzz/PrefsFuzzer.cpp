// Any bytes as the preference file.
#include "engine/persist/PrefStore.h"
#include "fuzz/StoreFuzzer.h"

// Hands the input to fuzzStore as prefs.json, with a callback that changes the store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::fuzzStore<engine::PrefStore>(data, size, "prefs.json", [](engine::PrefStore& s) {
    // Set first, so the delete has a key to remove.
    s.setInt("fuzz.touched", 1);
    s.deleteKey("fuzz.touched");
  });
}
