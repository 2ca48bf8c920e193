#pragma once

#include <memory>
#include <string>
#include <vector>

#include "localisation/I18N.h"
#include "localisation/I18NFonts.h"
#include "localisation/I18NListeners.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMesh.h"

namespace vandrel {

// The 3D text counterpart of I18NText: the text mesh on its object shows the translation of the key it
// was laid out with, and takes the language's font (and that font's material) when the manager uses them.
class I18NTextMesh : public Component {
 public:
  I18NTextMesh() = default;
  // A copy takes the scene values and initialises on its own first enable.
  I18NTextMesh(const I18NTextMesh& o);

  std::string key;
  Ref<TextMesh> textComponent;
  Ref<MeshRenderer> meshRenderer;
  bool initialized = false;
  bool keyKnown = false;
  std::shared_ptr<Font> baseFont;
  float baseLineSpacing = 1.0f;
  int baseFontSize = 0;
  TextAlignment baseAlignment = TextAlignment::Left;
  bool _dontOverwrite = false;
  std::vector<std::string> _params;

  void Initialize();
  void UpdateTranslation();
  void OnLanguageChanged(GameLanguage lang);
  void OnFontChanged(const I18NFonts* set);
  // A set, or none to put the mesh's own values back.
  void ApplyFonts(const I18NFonts* set);
  // With `rereadKey` the key is taken again from the mesh's current text.
  void RefreshTranslation(bool rereadKey);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::string PrintableName() const;
  void UseFontMaterial(const std::shared_ptr<Font>& font);

  // The renderer's material when the component initialised: used for fonts that bring none.
  std::shared_ptr<Material> baseMaterial_;
  I18NListeners listeners_;
};

}  // namespace vandrel
