// The developer panel: a tabbed menu over every screen for tuning the game on a device. F1 opens
// it anywhere, a long press on the level label opens it on a phone, its X closes it. While it is
// open the screens under it take no presses.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LongPress.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "game/content/Screens.h"
#include "game/content/UiKit.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/TabButton.h"
#include "game/flow/TabGroup.h"
#include "game/flow/TabPanelController.h"
#include "game/flow/dev/CameraSettings.h"
#include "game/flow/dev/Chronometer.h"
#include "game/flow/dev/DevPanelOpener.h"
#include "game/flow/dev/PFUpdater.h"
#include "game/flow/dev/SetLevelWithInput.h"
#include "game/util/ClassicEvents.h"

namespace game {

using engine::Object;
using engine::Ref;
using engine::Text;
using engine::vec2;
namespace palette = ui::palette;

namespace {

constexpr float kCardWidth = 980;
constexpr float kCardHeight = 1440;  // leaves the HUD's top row in sight above the card
// The pages are 100 narrower than the card, which leaves 50 free on either side.
constexpr float kPageWidth = 880;

const engine::Color kField = engine::rgb(0xeef2fa);
const engine::Color kTabBar = engine::rgb(0xe3e9f4);
const engine::Color kTabIdle = engine::rgb(0xf7f9fd);
const engine::Color kTabHover = engine::rgb(0xcfe0ff);
const engine::Color kTrack = engine::rgb(0xd5dceb);

// Ink text is bold, grey notes are not.
Text& caption(Object& parent, const char* name, const std::string& text, vec2 anchor, vec2 size,
              vec2 offset, float fontSize, engine::Color color = palette::grey,
              Text::Alignment alignment = Text::Alignment::MiddleLeft) {
  Text& t = ui::label(ui::element(parent, name, anchor, size, offset), text, fontSize, color,
                      color == palette::ink);
  t.alignment = alignment;
  return t;
}

// A tab bar with a tab per (object name, title), the three looks, and a white title when selected.
TabGroup& tabBar(Object& parent, const char* name, vec2 size, vec2 offset,
                 const std::vector<std::pair<const char*, const char*>>& tabs, float fontSize) {
  Object& bar = ui::element(parent, name, {0.5f, 1.0f}, size, offset);
  ui::roundRect(bar, kTabBar, size.y * 0.5f).raycastTarget = false;
  auto& style = bar.addComponent<TabChangeStyle>();
  // All three looks use the same sprite, so a tab changes only its colour. The title's colour is
  // not part of the style; the two handlers below take care of it.
  style.tabStatuses = {{"Idle", engine::Sprite::RoundRect, kTabIdle},
                       {"Hovered", engine::Sprite::RoundRect, kTabHover},
                       {"Selected", engine::Sprite::RoundRect, palette::blue}};
  auto& group = bar.addComponent<TabGroup>();
  // The tabs share the bar's width less 8 at each end. For the main bar, 920 wide with four tabs,
  // the step is 904 / 4 = 226, the first tab's centre is at -460 + 8 + 113 = -339, and each tab is
  // 216 wide with a gap of 10 to the next.
  const float step = (size.x - 16) / float(tabs.size());
  for (size_t i = 0; i < tabs.size(); ++i) {
    const float x = -size.x * 0.5f + 8 + step * (float(i) + 0.5f);
    // The tabs must stay the bar's only children, in list order: valuesPage picks them by index,
    // and buildDevPanel takes a Button from each child without testing for null.
    Object& tab = ui::element(bar, tabs[i].first, {0.5f, 0.5f}, {step - 10, size.y - 20}, {x, 0});
    ui::roundRect(tab, kTabIdle, (size.y - 20) * 0.5f);
    tab.addComponent<engine::Button>();
    auto& button = tab.addComponent<TabButton>();
    button.tabGroup = group;
    // Held as a Ref so that the handlers, which stay subscribed after this function returns, can
    // test whether the text still exists.
    Ref<Text> title = ui::label(tab, tabs[i].second, fontSize, palette::ink);
    button.onTabSelected.subscribe([title] {
      if (title) title->color = palette::white;
    });
    button.onTabDeSelected.subscribe([title] {
      if (title) title->color = palette::ink;
    });
  }
  return group;
}

// One slider row: its header above, the slider, and its end labels under both ends.
struct SliderRow {
  // Plain pointers that own nothing. They serve only while the page is built; cameraPage passes
  // what they point to on to the CameraSettings fields.
  engine::Slider* slider;
  Text* header;
  Text* min;
  Text* max;
};

// Builds one row whose middle lies at `y` from the page's top, negative being down. The header and
// both end labels start empty, and CameraSettings receives references to them.
SliderRow sliderRow(Object& page, const char* name, float y) {
  Object& row =
      ui::element(page, std::string(name) + "Row", {0.5f, 1.0f}, {kPageWidth, 220}, {0, y});
  Text& header =
      caption(row, "Header", "", {0.5f, 1.0f}, {kPageWidth - 20, 64}, {0, -44}, 46, palette::ink);

  Object& o = ui::element(row, name, {0.5f, 1.0f}, {800, 76}, {0, -122});
  // The area is 76 high where the track is only 20, so a finger need not hit the thin bar itself.
  o.addComponent<engine::Image>().color = engine::Color{0.0f};  // the hit area
  ui::roundRect(ui::element(o, "Track", {0.5f, 0.5f}, {800, 20}), kTrack, 10).raycastTarget = false;
  Object& fill = ui::filler(o, "Fill");
  // Taking 56 from the slider's height of 76 leaves 20, the height of the track the fill covers.
  fill.getComponent<engine::RectTransform>()->sizeDelta = {0, -56};
  ui::roundRect(fill, palette::blue, 10).raycastTarget = false;
  Object& handle = ui::filler(o, "Handle");
  // The height comes to 76 - 12 = 64, equal to the 64 given for the width, which keeps the
  // handle's circle round.
  handle.getComponent<engine::RectTransform>()->sizeDelta = {64, -12};
  ui::icon(handle, engine::Sprite::Circle, palette::blue);
  ui::icon(ui::element(handle, "Dot", {0.5f, 0.5f}, {30, 30}), engine::Sprite::Circle);
  auto& slider = o.addComponent<engine::Slider>();
  slider.fillRect = *fill.getComponent<engine::RectTransform>();
  slider.handleRect = *handle.getComponent<engine::RectTransform>();

  Text& min = caption(row, "Min", "", {0.5f, 1.0f}, {200, 44}, {-300, -186}, 36);
  Text& max = caption(row, "Max", "", {0.5f, 1.0f}, {200, 44}, {300, -186}, 36, palette::grey,
                      Text::Alignment::MiddleRight);
  return {&slider, &header, &min, &max};
}

// Makes a rounded box with two texts over the same rectangle, the typed text and the grey hint.
// Both are 60 narrower than the box, so a field 560 wide gives its text 500. A caller may still
// change the settings on the returned field, as levelPage does with the limit.
engine::InputField& inputField(Object& parent, const char* name, vec2 size, vec2 offset,
                               const std::string& hint, engine::InputField::ContentType type) {
  Object& o = ui::element(parent, name, {0.5f, 1.0f}, size, offset);
  ui::roundRect(o, kField, 30);
  auto& field = o.addComponent<engine::InputField>();
  field.contentType = type;
  field.characterLimit = 40;
  field.textComponent =
      caption(o, "Text", "", {0.5f, 0.5f}, {size.x - 60, size.y}, {0, 0}, 56, palette::ink);
  field.placeholder =
      caption(o, "Placeholder", hint, {0.5f, 0.5f}, {size.x - 60, size.y}, {0, 0}, 46);
  return field;
}

// The corner radius is half the height, which makes the ends fully round. The returned parts let
// the caller add a component to the root or subscribe to the click.
ui::ButtonParts pageButton(Object& page, const char* name, const char* title, vec2 size,
                           vec2 offset, engine::Color color) {
  auto parts = ui::button(page, name, {0.5f, 1.0f}, size, offset, color, size.y * 0.5f);
  ui::label(*parts.root, title, 60);
  return parts;
}

void cameraPage(Object& page, Object& panel) {
  // The component goes on the panel and not on the page, so turning to another tab does not switch
  // it off; shutting the panel does.
  auto& settings = panel.addComponent<CameraSettings>();
  auto& r = settings.Reference;
  auto& t = settings.TextReferences;
  // The order matters: the code below takes rows 0 to 2 as the camera's x, y and z, row 3 as its
  // field of view and row 4 as the game speed.
  const char* names[] = {"CameraXSlider", "CameraYSlider", "CameraZSlider", "CameraFovSlider",
                         "GameSpeedSlider"};
  SliderRow rows[5];
  // The rows are 220 high and 220 apart, so they touch without overlapping. Their middles run from
  // -120 to -1000, and the last one ends at -1110, just inside the 1120 of the page area. A sixth
  // row would not fit.
  for (int i = 0; i < 5; ++i) rows[i] = sliderRow(page, names[i], -120.0f - 220.0f * float(i));
  r.cameraXSlider = *rows[0].slider;
  r.cameraYSlider = *rows[1].slider;
  r.cameraZSlider = *rows[2].slider;
  r.cameraFovSlider = *rows[3].slider;
  r.gameSpeedSlider = *rows[4].slider;
  // The three axes share lists, filled in the order x, y, z; the other two rows have fields of
  // their own.
  for (int i = 0; i < 3; ++i) {
    t.minTexts.emplace_back(*rows[i].min);
    t.maxTexts.emplace_back(*rows[i].max);
  }
  t.cameraFovMinText = *rows[3].min;
  t.cameraFovMaxText = *rows[3].max;
  t.gameSpeedMinValue = *rows[4].min;
  t.gameSpeedMaxValue = *rows[4].max;
  t.cameraXHeaderText = *rows[0].header;
  t.cameraYHeaderText = *rows[1].header;
  t.cameraZHeaderText = *rows[2].header;
  t.cameraFovHeaderText = *rows[3].header;
  t.gameSpeedHeaderText = *rows[4].header;
}

void levelPage(Object& page) {
  caption(page, "Title", "Jump to a level", {0.5f, 1.0f}, {kPageWidth, 80}, {0, -70}, 58,
          palette::ink);
  caption(page, "Caption", "Its number, counted from 1", {0.5f, 1.0f}, {kPageWidth, 56}, {0, -140},
          42);
  // The field spans -440 to 120 and the button 140 to 440, so together they fill the page's 880
  // with a gap of 20.
  auto& field = inputField(page, "LevelInput", {560, 130}, {-160, -260}, "Level",
                           engine::InputField::ContentType::IntegerNumber);
  // Replaces the 40 that inputField sets, so it has to come after that call.
  field.characterLimit = 11;
  auto go = pageButton(page, "GoButton", "GO", {300, 130}, {290, -260}, palette::green);
  // No click handler is subscribed here: this component, on the button's own object, is what ties
  // the button to the field.
  go.root->addComponent<SetLevelWithInput>().text = field;
  Text& hint = caption(page, "Hint", "Stored under \"Level\" and spawned at once.", {0.5f, 1.0f},
                       {kPageWidth, 56}, {0, -390}, 38);
  hint.wrap = true;
}

// The type bar sets what Get and Set work on; the result box shows what was read.
void valuesPage(Object& page) {
  auto& prefs = page.addComponent<PFUpdater>();
  // The type in use until a tab is chosen. The enable handler at the end of this function opens
  // the matching tab.
  prefs.prefsValueType = PrefsValueType::Int;
  Ref<PFUpdater> prefsRef = prefs;

  caption(page, "TypeCaption", "Type", {0.5f, 1.0f}, {kPageWidth, 50}, {0, -40}, 40);
  // This order is relied on twice: `kinds` below lists the types in the same order, and the enable
  // handler passes the type's number to OpenButton. A new or moved type has to change in all these
  // places together.
  TabGroup& types = tabBar(
      page, "Types", {kPageWidth, 110}, {0, -115},
      {{"StringTypeButton", "String"}, {"FloatTypeButton", "Float"}, {"IntTypeButton", "Int"}}, 44);
  caption(page, "KeyCaption", "Key", {0.5f, 1.0f}, {kPageWidth, 50}, {0, -215}, 40);
  auto& key = inputField(page, "PrefsKeyInput", {kPageWidth, 120}, {0, -295}, "Key",
                         engine::InputField::ContentType::Standard);
  caption(page, "ValueCaption", "Value", {0.5f, 1.0f}, {kPageWidth, 50}, {0, -395}, 40);
  // The hint starts empty because it depends on the type; selecting a tab fills it in.
  auto& value = inputField(page, "PrefsValueInput", {kPageWidth, 120}, {0, -475}, "",
                           engine::InputField::ContentType::Standard);
  auto get = pageButton(page, "GetButton", "GET", {420, 130}, {-230, -640}, palette::blue);
  auto set = pageButton(page, "SetButton", "SET", {420, 130}, {230, -640}, palette::orange);

  Object& box = ui::element(page, "ReadBox", {0.5f, 1.0f}, {kPageWidth, 220}, {0, -860});
  ui::roundRect(box, kField, 40).raycastTarget = false;
  Ref<Text> read =
      caption(box, "ReadText", "Choose a type and a key, then Get or Set.", {0.5f, 0.5f},
              {kPageWidth - 60, 200}, {0, 0}, 46, palette::ink, Text::Alignment::MiddleCenter);
  read->wrap = true;

  Ref<engine::InputField> keyRef = key, valueRef = value;
  // The key goes over just as typed, an empty one included. Whatever text GetTyped returns
  // replaces the content of the result box.
  get.button->onClick.subscribe([prefsRef, keyRef, read] {
    if (prefsRef && keyRef && read) read->text = prefsRef->GetTyped(keyRef->text());
  });
  // SetTyped answers with a text too, so the box shows the outcome of a Set in the same place as
  // that of a Get.
  set.button->onClick.subscribe([prefsRef, keyRef, valueRef, read] {
    if (prefsRef && keyRef && valueRef && read)
      read->text = prefsRef->SetTyped(keyRef->text(), valueRef->text());
  });

  const std::pair<PrefsValueType, const char*> kinds[] = {
      {PrefsValueType::String, "Text"},
      {PrefsValueType::Float, "A number, like 2.5"},
      {PrefsValueType::Int, "A whole number"}};
  Ref<Text> valueHint = *value.placeholder;
  for (size_t i = 0; i < 3; ++i) {
    Object& tab = *types.object().transform().children().at(i);
    // Plain names, not a structured binding: clang 14 (the fuzz and browser builds) cannot
    // capture those.
    const PrefsValueType kind = kinds[i].first;
    // The pointer may outlive the local array it is read from, since it points at a string
    // literal.
    const char* hint = kinds[i].second;
    // This comes on top of the handler tabBar subscribed for the title's colour; a selection runs
    // both.
    tab.getComponent<TabButton>()->onTabSelected.subscribe([prefsRef, valueHint, kind, hint] {
      if (prefsRef) prefsRef->prefsValueType = kind;
      if (valueHint) valueHint->text = hint;
    });
  }
  // Each time the page shows, its type bar shows the type in use.
  auto& events = types.object().addComponent<ClassicEvents>();
  // OpenButton only hands back a routine, so the handler below has to pass it to startRoutine on
  // the group.
  Ref<TabGroup> typesRef = types;
  events.onEnableEvent.subscribe([typesRef, prefsRef] {
    if (typesRef && prefsRef)
      typesRef->startRoutine(typesRef->OpenButton(int(prefsRef->prefsValueType)));
  });
}

void timerPage(Object& page) {
  caption(page, "Caption", "Game time since the app started", {0.5f, 1.0f}, {kPageWidth, 60},
          {0, -120}, 46, palette::grey, Text::Alignment::MiddleCenter);
  Text& time = caption(page, "Time", "0 Sec.", {0.5f, 1.0f}, {kPageWidth, 200}, {0, -330}, 150,
                       palette::ink, Text::Alignment::MiddleCenter);
  // The Chronometer is given no reference to the text, so it has to sit on the text's own object.
  time.object().addComponent<Chronometer>().waitForGameStart = false;
  caption(page, "Hint", "K puts the game speed back to 1", {0.5f, 1.0f}, {kPageWidth, 56},
          {0, -520}, 40, palette::grey, Text::Alignment::MiddleCenter);
}

// While the panel is open the other screens take no presses; closing gives back what they had.
void lockScreensBehind(Object& canvas, Object& panel) {
  // Both handlers need the same list, and they live on after this function returns, so they share
  // its ownership.
  auto saved = std::make_shared<std::vector<std::pair<Ref<engine::Panel>, bool>>>();
  std::vector<Ref<engine::Panel>> screens;
  // The screens are gathered once, here. One added to the canvas later would still take presses
  // behind the open panel, so the other screens must be built first.
  for (const auto& child : canvas.transform().children()) {
    Object& screen = *child;
    // Locking the panel along with the rest would leave its own buttons dead.
    if (&screen == &panel) continue;
    auto* group = screen.getComponent<engine::Panel>();
    // A screen without a Panel component gets one, as that is where `interactable` lives.
    screens.emplace_back(group ? *group : screen.addComponent<engine::Panel>());
  }
  auto& events = panel.addComponent<ClassicEvents>();
  events.onEnableEvent.subscribe([saved, screens] {
    saved->clear();
    for (const auto& screen : screens)
      if (screen) {
        // The old value is kept instead of assuming true: a screen that was already locked before
        // the opening is still locked after the closing.
        saved->emplace_back(screen, screen->interactable);
        screen->interactable = false;
      }
  });
  events.onDisableEvent.subscribe([saved] {
    // This overwrites any change made to a screen's `interactable` while the panel was open.
    for (auto& [screen, interactable] : *saved)
      if (screen) screen->interactable = interactable;
    // With the list empty, a disable that follows no opening restores nothing.
    saved->clear();
  });
}

}  // namespace

// Builds the panel while it is active, then returns it switched off. Call it once the canvas has
// its other screens, because lockScreensBehind collects them from the canvas's children.
Object& buildDevPanel(Object& canvas, CanvasManager& screens, Object& levelPill) {
  Object& panel = ui::filler(canvas, "DevPanel");
  ui::roundRect(ui::filler(panel, "Shade"), palette::shade, 0);
  // As large as the card but 16 lower and made before it, so only a strip shows under the card's
  // bottom edge.
  ui::roundRect(ui::element(panel, "CardLip", {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, -16}),
                engine::rgb(0xc9d3e6), 56);
  Object& card = ui::element(panel, "Card", {0.5f, 0.5f}, {kCardWidth, kCardHeight});
  ui::roundRect(card, palette::white, 56);

  // At 130 high with its middle at -65, the header lies flush with the card's top, and its radius
  // of 56 matches the card's corners.
  Object& header = ui::element(card, "Header", {0.5f, 1.0f}, {kCardWidth, 130}, {0, -65});
  ui::roundRect(header, palette::purple, 56).raycastTarget = false;
  ui::label(header, "DEVELOPER", 68);
  auto close =
      ui::button(header, "CloseDevPanelButton", {1.0f, 0.5f}, {96, 96}, {-72, 0}, palette::red, 48);
  ui::icon(ui::element(*close.root, "Cross", {0.5f, 0.5f}, {52, 52}), engine::Sprite::Cross);

  TabGroup& tabs = tabBar(card, "Tabs", {kCardWidth - 60, 120}, {0, -210},
                          {{"CameraTab", "Camera"},
                           {"LevelTab", "Level"},
                           {"ValuesTab", "Values"},
                           {"TimerTab", "Timer"}},
                          44);
  // The area runs from -290 to -1410, which leaves 20 below the tab bar and 30 above the card's
  // bottom edge.
  Object& pages = ui::element(card, "Pages", {0.5f, 1.0f}, {kPageWidth, 1120}, {0, -850});
  Object* page[4];
  const char* names[] = {"CameraPage", "LevelPage", "ValuesPage", "TimerPage"};
  for (int i = 0; i < 4; ++i) {
    page[i] = &ui::filler(pages, names[i]);
    // The pages are added in the order of the tabs above, so that tab and page share an index.
    tabs.objectsToSwap.emplace_back(*page[i]);
  }
  cameraPage(*page[0], panel);
  levelPage(*page[1]);
  valuesPage(*page[2]);
  timerPage(*page[3]);
  // The first page stays on, in step with the opening index of 0 set below.
  for (int i = 1; i < 4; ++i) page[i]->setActive(false);

  // The controller and the key live on the canvas, which stays active while the panel is shut.
  auto& controller = canvas.addComponent<TabPanelController>();
  controller.parent = panel;
  controller.tabGroup = tabs;
  controller.defualtOpenMenuIndex = 0;
  auto& opener = canvas.addComponent<DevPanelOpener>();
  opener.panel = controller;

  Ref<TabPanelController> controllerRef = controller;
  Ref<CanvasManager> screensRef = screens;
  close.button->onClick.subscribe([controllerRef, screensRef] {
    // The sound and the closing are tested apart, so the panel still closes when the canvas
    // manager is gone.
    if (screensRef) AudioManager::Play(screensRef->scene(), "Click");
    if (controllerRef) controllerRef->CloseTabMenu();
  });
  for (const auto& tab : tabs.object().transform().children())
    tab->getComponent<engine::Button>()->onClick.subscribe([screensRef] {
      if (screensRef) AudioManager::Play(screensRef->scene(), "Click");
    });

  // On a phone: hold the level label.
  if (auto* image = levelPill.getComponent<engine::Image>()) image->raycastTarget = true;
  Ref<DevPanelOpener> openerRef = opener;
  levelPill.addComponent<engine::LongPress>().onLongPress.subscribe([openerRef] {
    if (openerRef) openerRef->Open();
  });

  lockScreensBehind(canvas, panel);
  // Comes last, after the handlers are in place. If it triggers the disable handler, the saved
  // list is still empty and no screen changes.
  panel.setActive(false);
  return panel;
}

}  // namespace game
