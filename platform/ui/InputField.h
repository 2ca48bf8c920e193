#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace vandrel {

// A one-line text entry. A click on it gives it the focus; while focused it takes the typed text,
// Backspace removes the last character and Return ends the edit, as does a press anywhere else. The
// end of an edit calls onEndEdit with the text. Hiding or disabling a focused field drops the focus
// without an end-of-edit call. Lengths count code points.
class InputField final : public Component {
 public:
  Ref<Text> textComponent;  // shows the text
  Ref<Text> placeholder;    // shown while the text is empty
  int characterLimit = 0;   // 0: no limit
  bool interactable = true;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onValueChanged;

  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  // Sets the text (cut to the limit), shows it, and calls onValueChanged when it changed.
  void SetText(std::string value);
  [[nodiscard]] bool isFocused() const noexcept { return focused_; }
  [[nodiscard]] bool IsInteractable() const noexcept { return interactable && isActiveAndEnabled(); }
  // Focus from code, as a click would give it, and the end of the edit.
  void ActivateInputField();
  void DeactivateInputField();

  // Editing while focused; the event system feeds these from the input.
  void AppendTyped(std::string_view utf8);
  void Backspace();

 protected:
  void OnEnable() override { Refresh(); }
  void OnDisable() override;

 private:
  friend class EventSystem;
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace vandrel
