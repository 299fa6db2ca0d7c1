#include "app/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <iostream>
#include <sstream>

#include "app/Options.h"
#include "app/Signals.h"
#include "engine/backend/Window.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "engine/camera/Camera.h"
#include "game/behaviours/RagdollActions.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/report/GameReport.h"
#include "game/report/ReportJson.h"

namespace app {

// Keeps references to the game and the stream, so both must outlive the driver. The command
// lambdas also hold `this`, so the driver must not be moved or copied to another address and used
// from there.
Driver::Driver(game::Game& game, std::ostream& out, bool strict)
    : game_(game), out_(out), strict_(strict) {
  registerCommands();
}

namespace {
// Digits with an optional sign, decimal point and exponent: "12", "-0.5", ".5", "2e3".
bool isDecimal(std::string_view text) {
  // `digits` counts the digits on both sides of the point together, so "5." and ".5" pass while
  // ".", "-" and an empty text fail.
  size_t i = 0, digits = 0;
  auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  for (; isDigit(); ++i) ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; isDigit(); ++i) ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent mark must be followed by a digit: "2e" and "2e+" are refused here.
    if (!isDigit()) return false;
    while (isDigit()) ++i;
  }
  // Leftover characters fail the text: "12x" stops at index 2 of 3, and "0x10" stops at the x.
  return i == text.size();
}

// %g keeps six significant digits and drops trailing zeros, so limits read well in messages: 3600
// gives "3600" and 2147483647 gives "2.14748e+09". The result always fits in the 32 bytes.
std::string plain(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}
}  // namespace

// Checks the form first and the value after it, and reports either failure with the same message.
// The form check is needed because from_chars on its own would read "inf" and "nan". With `whole`,
// the value decides and not the spelling: "2e3" and "2.0" pass, "2.5" does not.
double Driver::number(const std::string& text, double min, double max, const std::string& what,
                      bool whole) {
  // An empty text fails isDecimal, so text[0] below is read only when there is a first character.
  double value = 0;
  bool ok = isDecimal(text);
  if (ok) {
    // from_chars takes no '+'; a value beyond double's range is out of every command's range.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    ok = ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max &&
         (!whole || value == std::floor(value));
  }
  if (!ok)
    throw CommandError(what + " from " + plain(min) + " to " + plain(max) + ", got " +
                       echo(text));
  return value;
}

// Text from the script or the game may hold invalid UTF-8: it is written with U+FFFD in place of
// the bad bytes, so a line is always valid JSON.
void Driver::print(const nlohmann::ordered_json& line) {
  printLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Driver::printLine(const std::string& line) {
  out_ << line << std::endl;
  // Nobody reads the lines any more (a closed pipe, a full disk): the run ends, by the quit path.
  if (!out_) quit_ = true;
}

// The limit counts bytes, not characters. If a two-byte character fills bytes 39 and 40, text[40]
// is a continuation byte, the cut moves back to 39, and the character is dropped whole.
std::string Driver::echo(const std::string& text) {
  constexpr size_t kMaxEcho = 40;
  if (text.size() <= kMaxEcho) return "'" + text + "'";
  // Cut before a UTF-8 continuation byte rather than inside a character.
  size_t cut = kMaxEcho;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + text.substr(0, cut) + "...'";
}

// The observer runs before the quit check, so it also sees the frame in which the quit arrives.
// Once quit_ is set, later calls run no frames, which lets a command made of several steps call
// this repeatedly without checking for a quit itself.
void Driver::frames(long long count) {
  for (long long i = 0; i < count && !quit_; ++i) {
    game_.frame();
    if (afterFrame_) afterFrame_();
    if (quitSignalled() || game_.engine().quitRequested()) quit_ = true;
  }
}

void Driver::registerCommands() {
  auto& e = game_.engine();
  commands_["advance"] = {1, 1, [this](const Args& a) {
                            const double seconds =
                                number(a[0], 0, kMaxAdvanceSeconds, "advance expects seconds");
                            frames(std::llround(seconds * 60.0));
                          }};
  commands_["frames"] = {1, 1, [this](const Args& a) {
                           const double n =
                               number(a[0], 0, kMaxFrames, "frames expects a whole number", true);
                           frames(static_cast<long long>(n));
                         }};
  commands_["focus"] = {1, 1, [&e](const Args& a) {
                          if (a[0] != "0" && a[0] != "1") throw CommandError("focus expects 0 or 1");
                          e.setFocus(a[0] == "1");
                        }};
  commands_["quit"] = {0, 0, [this](const Args&) { quit_ = true; }};
  commands_["reload"] = {0, 0, [this](const Args&) { game_.reload(); }};
  // The primary pointer, in pixels of the portrait reference with the origin at the bottom-left;
  // each takes effect from the next frame.
  auto point = [](const Args& a) {
    const std::string what = "a coordinate is pixels";
    return glm::vec2(number(a[0], -kMaxCoordinate, kMaxCoordinate, what),
                     number(a[1], -kMaxCoordinate, kMaxCoordinate, what));
  };
  commands_["press"] = {2, 2, [&e, point](const Args& a) { e.input().injectPointer(true, point(a)); }};
  commands_["move"] = {2, 2, [&e, point](const Args& a) {
                         e.input().injectPointerPosition(point(a));
                       }};
  commands_["release"] = {0, 0, [&e](const Args&) {
                            e.input().injectPointer(false, e.input().pointerPosition());
                          }};
  commands_["tap"] = {2, 2, [this, &e, point](const Args& a) {
                        e.input().injectPointer(true, point(a));
                        frames(1);
                        e.input().injectPointer(false, point(a));
                        frames(1);
                      }};
  commands_["drag"] = {2, 3, [this](const Args& a) {
                         const auto slot = [](const std::string& text) {
                           return size_t(number(text, 0, 1e6, "drag expects a slot number", true));
                         };
                         const size_t from = slot(a[0]);
                         const size_t to = slot(a[1]);
                         const double seconds =
                             a.size() > 2 ? number(a[2], 0, 60, "drag expects seconds") : 0.6;
                         if (seconds == 0) throw CommandError("drag expects seconds above 0");
                         drag(from, to, seconds);
                       }};
  commands_["key"] = {1, 1, [this, &e](const Args& a) {
                        e.input().injectKey(a[0], true);
                        frames(1);
                        e.input().injectKey(a[0], false);
                        frames(1);
                      }};
  // Pictures are 960 pixels high, as wide as the screen's shape makes them.
  commands_["screenshot"] = {1, 1, [&e](const Args& a) {
                               std::string error;
                               const engine::Screen& screen = e.screen();
                               const int width = int(std::lround(double(kPictureHeight) *
                                                                 screen.width / screen.height));
                               if (!engine::renderOffscreen(e, width, kPictureHeight, 0, a[0],
                                                            &error))
                                 throw CommandError("screenshot: " + error);
                             }};
  // The screen the game lays itself out for (the portrait reference by default), in pixels: the
  // scene is built again for it, as a reload does.
  commands_["screen"] = {2, 2, [this, &e](const Args& a) {
                           const std::string what = "screen expects pixels from 100 to 4000";
                           const int width = int(number(a[0], 100, 4000, what, true));
                           const int height = int(number(a[1], 100, 4000, what, true));
                           e.screen().width = width;
                           e.screen().height = height;
                           game_.reload();
                         }};
  // A press and a release at the centre of the named button, one frame each, through the same
  // input path as a finger. A button under a panel (the welcome-back panel over the menu) is an
  // error, not a press that silently lands on the panel.
  commands_["click"] = {1, 1, [this, &e](const Args& a) {
                          const auto reach = e.ui().buttonReach(a[0]);
                          if (!reach)
                            throw CommandError("no active, interactable button named " +
                                               echo(a[0]));
                          if (reach->covered) {
                            std::string cover = "nothing";
                            if (const engine::Object* over = reach->reached) {
                              const engine::Transform* up = over->transform().parent();
                              cover = (up ? up->object().name() + "/" : "") + over->name();
                            }
                            throw CommandError("button " + echo(a[0]) + " is covered by " +
                                               echo(cover));
                          }
                          e.input().injectPointer(true, reach->center);
                          frames(1);
                          e.input().injectPointer(false, reach->center);
                          frames(1);
                        }};
  // The developer panel's controls by object name, as a finger would work them: `set` moves a
  // slider within its range (its listeners hear the change), `type` types into a field (the
  // words after the name, one blank apart), which keeps the focus until something else is pressed.
  commands_["set"] = {2, 2, [&e](const Args& a) {
                        engine::Slider* slider = nullptr;
                        for (engine::Slider* s : e.scene().findAll<engine::Slider>())
                          if (s->object().name() == a[0] && s->isInteractable() &&
                              e.ui().layoutOf(s->object()))
                            slider = s;
                        if (!slider)
                          throw CommandError("no active, interactable slider named " +
                                             echo(a[0]));
                        const float lo = std::min(slider->minValue(), slider->maxValue());
                        const float hi = std::max(slider->minValue(), slider->maxValue());
                        const double value =
                            number(a[1], lo, hi, "set " + echo(a[0]) + " expects a value");
                        slider->setValue(float(value));
                      }};
  commands_["type"] = {2, 64, [&e](const Args& a) {
                         engine::InputField* field = nullptr;
                         for (engine::InputField* f : e.scene().findAll<engine::InputField>())
                           if (f->object().name() == a[0] && f->isInteractable() &&
                               e.ui().layoutOf(f->object()))
                             field = f;
                         if (!field)
                           throw CommandError("no active, interactable input field named " +
                                              echo(a[0]));
                         std::string text = a[1];
                         for (size_t i = 2; i < a.size(); ++i) text += " " + a[i];
                         e.ui().setFocus(field);
                         e.ui().typeText(text);
                       }};
  // Draws from the game's own random source, as game code does, and prints the numbers: a seed's
  // sequence made visible (the draws move the source on for the game too).
  commands_["random"] = {1, 1, [this, &e](const Args& a) {
                           const double n =
                               number(a[0], 1, kMaxDraws, "random expects a count", true);
                           nlohmann::ordered_json draws = nlohmann::ordered_json::array();
                           for (int i = 0; i < int(n); ++i) draws.push_back(e.random().value());
                           print({{"random", draws}});
                         }};
  // One preference-store value, written the way the running game writes it (kept in memory,
  // stored with the next write of the file), so a script can prepare a stored court or a played
  // tutorial before a restart.
  commands_["setpref"] = {3, 3, [&e](const Args& a) {
                            const std::string& type = a[0];
                            const std::string& key = a[1];
                            if (type == "int") {
                              e.prefs().setInt(key, int(number(a[2], INT32_MIN, INT32_MAX,
                                                               "setpref int expects a whole number",
                                                               true)));
                            } else if (type == "float") {
                              const double limit = std::numeric_limits<float>::max();
                              e.prefs().setFloat(
                                  key, float(number(a[2], -limit, limit,
                                                    "setpref float expects a number")));
                            } else if (type == "string") {
                              e.prefs().setString(key, a[2]);
                            } else {
                              throw CommandError("setpref expects int, float or string, got " +
                                                 echo(type));
                            }
                          }};
  // The stores are written before the line is printed: what the line shows is on disk when it
  // arrives, however far the writer's thread has fallen behind the fast-forwarded frames, so a
  // script that kills the game after a state line finds the same files on every run.
  commands_["state"] = {0, 0, [this, &e](const Args&) {
                         e.prefs().flush();
                         e.saveFile().flush();
                         printLine(game::reportText(game::readGameReport(game_)));
                       }};
  commands_["prefs"] = {0, 0, [this, &e](const Args&) {
                          nlohmann::ordered_json prefs;
                          prefs["ints"] = e.prefs().ints();
                          prefs["floats"] = e.prefs().floats();
                          prefs["strings"] = e.prefs().strings();
                          print(prefs);
                        }};
}

// Everything that can be wrong with the request is checked before the first input is injected, so
// a failing drag throws with the pointer as it was. After that the gesture is a press frame, the
// carry, six frames of holding and a release frame.
void Driver::drag(size_t from, size_t to, double seconds) {
  engine::Engine& e = game_.engine();
  auto control = game::GameControl::Instance(e.scene());
  // With no court controller the count is 0, so any slot number ends in the "no slot" error and
  // `control` is not dereferenced.
  const size_t count = control ? control->grids.size() : 0;
  // An index past the end and an empty entry in the list give the same error, so callers get a
  // usable reference or an exception.
  auto slotAt = [&](size_t i) -> game::GridObject& {
    game::GridObject* grid = i < count ? control->grids[i].get() : nullptr;
    if (!grid)
      throw CommandError("drag: no slot " + std::to_string(i) + " (the court has " +
                         std::to_string(count) + ")");
    return *grid;
  };
  game::GridObject& origin = slotAt(from);
  game::GridObject& target = slotAt(to);
  const game::Basketballer* figure = origin.currentBasketballer.get();
  if (!game::Basketballer::IsLive(figure))
    throw CommandError("drag: no figure on slot " + std::to_string(from));
  engine::Camera* camera = engine::Camera::main(e.scene());
  if (!camera) throw CommandError("drag: the scene has no camera");
  auto onScreen = [camera](engine::vec3 world) {
    const engine::vec3 p = camera->worldToScreenPoint(world);
    return glm::vec2(p.x, p.y);
  };
  // The press lands on the figure's body; the pointer then goes to the floor point that holds
  // the figure over the target slot (a held figure hangs ahead of the pointer's spot).
  const glm::vec2 start = onScreen(figure->transform().position() + engine::kUp);
  const engine::vec3 over = target.transform().position();
  // Subtracting the forward offset from z cancels the lead of a held figure: the pointer rests
  // that far short of the slot so that the figure hangs over it. This must stay tied to the
  // constant the ragdoll action uses.
  const glm::vec2 end = onScreen({over.x, 0.0f, over.z - game::RagdollOpenAction::kForwardOffset});
  e.input().injectPointer(true, start);
  frames(1);
  // At least one step, so that even a very short carry reaches the end point: 0.001 s rounds to 0
  // frames and is raised to 1.
  const long long steps = std::max(1LL, std::llround(seconds * 60.0));
  // Counting from 1 to `steps` inclusive makes the last mix factor exactly 1, so the pointer
  // finishes on `end`. With 36 steps the first move covers 1/36 of the way.
  for (long long i = 1; i <= steps && !quit_; ++i) {
    e.input().injectPointerPosition(glm::mix(start, end, float(double(i) / double(steps))));
    frames(1);
  }
  frames(6);  // held over the slot for 0.1 s
  // If a quit came during the carry, this release is still injected, but the frames call after it
  // does nothing.
  e.input().injectPointer(false, end);
  frames(1);
}

int Driver::run(std::istream& in) {
  std::string line;
  int lineNo = 0;
  int status = 0;
  while (!quit_ && !quitSignalled() && std::getline(in, line)) {
    if (!execute(line, ++lineNo) && strict_) {
      status = 2;
      break;
    }
  }
  // Every way out stores what was played: the end of the input, a quit, a signal, a closed
  // output, a strict stop.
  game_.engine().quit();
  return status;
}

bool Driver::execute(const std::string& line, int lineNo) {
  // Words are split at any whitespace and there is no quoting, so no argument can contain a blank.
  std::istringstream words(line);
  std::string name;
  // A blank line or one whose first word starts with # counts as success, so strict mode passes
  // over it. A # later in the line is an ordinary argument.
  if (!(words >> name) || name[0] == '#') return true;
  Args args;
  for (std::string w; words >> w;) args.push_back(w);
  try {
    auto it = commands_.find(name);
    if (it == commands_.end()) throw CommandError("unknown command " + echo(name));
    const Command& c = it->second;
    // Keeps the lambdas from indexing past their arguments. `tap 5` throws here with "tap takes 2
    // argument(s), got 1".
    if (args.size() < c.minArgs || args.size() > c.maxArgs)
      throw CommandError(name + " takes " +
                         (c.minArgs == c.maxArgs ? std::to_string(c.minArgs)
                                                 : std::to_string(c.minArgs) + " to " +
                                                       std::to_string(c.maxArgs)) +
                         " argument(s), got " + std::to_string(args.size()));
    c.run(args);
    return true;
  } catch (const std::exception& error) {
    // Whatever a command throws is that line's one error: the game goes on (or stops if strict).
    print({{"error", "line " + std::to_string(lineNo) + ": " + error.what()}});
    return false;
  }
}

}  // namespace app
