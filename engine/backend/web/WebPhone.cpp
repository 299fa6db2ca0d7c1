/*
 * Connects the engine's haptics and wake-lock requests to the page, and undoes both on
 * destruction.
 */
#include "engine/backend/web/WebPhone.h"

#include <emscripten/emscripten.h>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

// The page's side is web/pre.js.
EM_JS(int, webPhoneVibrates, (), { return Module.courtlinePhone.vibrates() ? 1 : 0; });
// HEAP32 is indexed in 4-byte integers, so byte address 4096 becomes index 1024. Array.from copies
// the values out of the heap view.
EM_JS(void, webPhoneVibrate, (const int* pattern, int count), {
  Module.courtlinePhone.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});
EM_JS(void, webPhoneStayAwake, (int awake), { Module.courtlinePhone.stayAwake(awake !== 0); });

namespace engine {

WebPhone::WebPhone(Engine& engine) : engine_(engine), vibrates_(webPhoneVibrates() != 0) {
  if (vibrates_)
    engine_.haptics().setVibrator(
        [](const Vibration& v) { webPhoneVibrate(v.data(), int(v.size())); });
}

WebPhone::~WebPhone() {
  if (vibrates_) engine_.haptics().setVibrator({});
  // Reaches the page only if the lock is currently asked for, since awake_ starts false.
  stayAwake(false);
}

void WebPhone::stayAwake(bool awake) {
  if (awake == awake_) return;
  awake_ = awake;
  webPhoneStayAwake(awake ? 1 : 0);
}

}  // namespace engine
