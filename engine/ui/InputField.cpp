/*
 * Typing, deleting and direct sets all go through setText, which filters, stores, refreshes the
 * display and raises onValueChanged; the focus is kept by the Ui, not the field.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace engine {

std::string InputField::filter(std::string_view text) const {
  std::string out;
  for (char c : text) {
    if (contentType == ContentType::IntegerNumber) {
      // Tests the kept text, not the input: "a-5" drops the letter, still takes the minus as
      // leading and gives "-5".
      bool sign = c == '-' && out.empty();
      if (!sign && (c < '0' || c > '9')) continue;
    } else if (c == '\n' || c == '\r') {
      continue;
    }
    out += c;
  }
  if (characterLimit > 0 && int(out.size()) > characterLimit) {
    // Cut at a character boundary: never inside a UTF-8 sequence.
    size_t cut = size_t(characterLimit);
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

void InputField::setText(std::string_view text) {
  std::string next = filter(text);
  if (next == text_) return;
  text_ = std::move(next);
  refresh();
  onValueChanged.raise(text_);
}

void InputField::backspace() {
  if (text_.empty()) return;
  // Steps back over UTF-8 continuation bytes to remove a whole code point: in the three-byte "aé"
  // cut goes from 2 to 1, leaving "a".
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  // The view points into text_; filter copies it before text_ is replaced.
  setText(std::string_view(text_).substr(0, cut));
}

bool InputField::focused() const { return engine().ui().focusedField() == this; }

void InputField::endEdit() {
  if (!focused()) return;
  engine().ui().setFocus(nullptr);
  onEndEdit.raise(text_);
}

void InputField::onPointerClick(const PointerEvent&) {
  if (isInteractable()) engine().ui().setFocus(this);
}

void InputField::refresh() {
  if (auto* t = textComponent.get()) t->text = text_;
  if (auto* p = placeholder.get()) p->object().setActive(text_.empty());
}

}  // namespace engine
