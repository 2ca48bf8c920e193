/*
 * Keeps a field's text, its limit and its two labels in step. Typing and deletion both end in
 * SetText, which cuts, stores, refreshes the labels and only then notifies, so listeners find
 * everything updated. Focus changes are requested from the event system.
 */
#include "platform/ui/InputField.h"

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiUtf8.h"

namespace vandrel {

void InputField::SetText(std::string value) {
  if (characterLimit > 0 && UiUtf8::CodePointCount(value) > static_cast<std::size_t>(characterLimit))
    value = UiUtf8::Prefix(value, static_cast<std::size_t>(characterLimit));
  // Compared after the cut: with a limit of 3, "abcd" over "abc" is no change and raises no event.
  if (value == text_) {
    Refresh();
    return;
  }
  text_ = std::move(value);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::AppendTyped(std::string_view utf8) {
  std::string add;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t begin = pos;
    char32_t cp = UiUtf8::Next(utf8, pos);
    if (cp < 0x20 || cp == 0x7f) continue;  // control characters are keys, not text
    add.append(utf8.substr(begin, pos - begin));
  }
  if (add.empty()) return;
  if (characterLimit > 0) {
    std::size_t have = UiUtf8::CodePointCount(text_);
    std::size_t limit = static_cast<std::size_t>(characterLimit);
    // Also keeps the unsigned subtraction below from wrapping when the text already exceeds a
    // lowered limit.
    if (have >= limit) return;
    add = UiUtf8::Prefix(add, limit - have);
  }
  SetText(text_ + add);
}

void InputField::Backspace() {
  if (!text_.empty()) SetText(UiUtf8::WithoutLast(text_));
}

void InputField::ActivateInputField() {
  if (IsInteractable()) World::Current().GetModule<EventSystem>().Focus(this);
}

void InputField::DeactivateInputField() {
  if (focused_) World::Current().GetModule<EventSystem>().EndEdit();
}

void InputField::OnDisable() {
  if (!focused_) return;
  // The world or its event system may be absent here, so neither is assumed; the flag is cleared
  // either way.
  if (World* w = World::CurrentOrNull()) {
    if (EventSystem* es = w->FindModule<EventSystem>()) es->DropFocus();
  }
  focused_ = false;
}

}  // namespace vandrel
