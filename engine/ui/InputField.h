#pragma once
// A one-line text input. A click gives it the keyboard focus; typed text goes to the focused
// field, Backspace deletes, Return (or a click elsewhere) ends the edit. The field shows its
// text in `textComponent` and `placeholder` while it is empty.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber };

  InputField() { pressedScale = 1.0f; }

  Ref<Text> textComponent;
  Ref<Text> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text as typed would (filtered, limited) and says so when it changed.
  void setText(std::string_view text);
  // Adds typed characters at the end.
  void type(std::string_view typed) { setText(text_ + std::string(typed)); }
  void backspace();
  bool focused() const;
  void endEdit();

  void onPointerClick(const PointerEvent&) override;

 protected:
  void awake() override { refresh(); }

 private:
  std::string filter(std::string_view text) const;
  void refresh();
  std::string text_;
};

}  // namespace engine
