/*
 * Translates a 3D text mesh from the key it was laid out with and dresses it in the language's
 * font set. The first enable records the mesh's values and the renderer's material, applies the
 * current set and registers the listeners; later font changes start from those records. Font and
 * material change together, through UseFontMaterial.
 */
#include "localisation/I18NTextMesh.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace vandrel {

I18NTextMesh::I18NTextMesh(const I18NTextMesh& o)
    : Component(o), _dontOverwrite(o._dontOverwrite), _params(o._params) {}

std::string I18NTextMesh::PrintableName() const {
  return (gameObject() ? gameObject()->name() : std::string()) + " (I18NTextMesh)";
}

void I18NTextMesh::OnEnable() {
  if (!initialized) Initialize();
  UpdateTranslation();
}

void I18NTextMesh::OnDestroy() {
  if (!initialized) return;
  listeners_.Remove();
}

void I18NTextMesh::Initialize() {
  textComponent = GetComponent<TextMesh>();
  TextMesh* mesh = textComponent.get();
  if (!mesh) {
    Log::Warning(PrintableName() + ": Text component was not found!");
    // Leaves initialized false, so no listener is registered and the next enable searches for the
    // mesh again.
    return;
  }
  meshRenderer = GetComponent<MeshRenderer>();
  // Taken before ApplyFonts below can swap the material; otherwise a language's font material
  // could be recorded as the mesh's own.
  if (MeshRenderer* renderer = meshRenderer.get()) baseMaterial_ = renderer->sharedMaterial();
  baseFont = mesh->font;
  baseLineSpacing = mesh->lineSpacing;
  baseFontSize = mesh->fontSize;
  baseAlignment = mesh->alignment;
  key = mesh->text;
  initialized = true;
  if (I18N* manager = I18N::GetInstance(); manager && manager->_useCustomFonts)
    ApplyFonts(manager->currentFonts ? &*manager->currentFonts : nullptr);

  listeners_.Add(this);

  keyKnown = key.starts_with('^');
  if (!keyKnown) Log::Warning(PrintableName() + ": Translation key was not found! Found " + key);
}

void I18NTextMesh::UpdateTranslation() {
  TextMesh* mesh = textComponent.get();
  if (!mesh) return;
  if (!keyKnown) {
    key = mesh->text;
    keyKnown = key.starts_with('^');
  }
  I18N* manager = I18N::GetInstance();
  if (!manager) return;
  mesh->text = manager->GetValueWithParams(key, _params);
}

void I18NTextMesh::OnLanguageChanged(GameLanguage /*lang*/) { UpdateTranslation(); }

void I18NTextMesh::OnFontChanged(const I18NFonts* set) { ApplyFonts(set); }

void I18NTextMesh::UseFontMaterial(const std::shared_ptr<Font>& font) {
  // Without a renderer only the text mesh itself changes.
  MeshRenderer* renderer = meshRenderer.get();
  if (!renderer) return;
  // A missing font and a font without a material both lead back to the recorded material.
  renderer->SetSharedMaterial(font && font->material ? font->material : baseMaterial_);
}

void I18NTextMesh::ApplyFonts(const I18NFonts* set) {
  if (_dontOverwrite) return;
  TextMesh* mesh = textComponent.get();
  if (!mesh) return;
  if (!set) {
    mesh->font = baseFont;
    UseFontMaterial(baseFont);
    mesh->lineSpacing = baseLineSpacing;
    mesh->fontSize = baseFontSize;
    mesh->alignment = baseAlignment;
    return;
  }
  mesh->font = set->font ? set->font : baseFont;
  UseFontMaterial(mesh->font);
  if (set->customLineSpacing) mesh->lineSpacing = set->lineSpacing;
  // Worked out from the recorded size, so changes don't add up: base 40 at -10 percent gives 36
  // however often it is applied, not 36 and then 33.
  if (set->customFontSizeOffset) mesh->fontSize = I18NFonts::OffsetFontSize(baseFontSize, set->fontSizeOffsetPercent);
  if (set->customAlignment) mesh->alignment = set->alignment;
}

void I18NTextMesh::RefreshTranslation(bool rereadKey) {
  if (rereadKey) keyKnown = false;
  UpdateTranslation();
}

}  // namespace vandrel
