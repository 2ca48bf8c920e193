/*
 * Checks the components that keep labels, meshes, images, sprites and audio sources in step with
 * the current language. The fixture writes a small translation table and points a fresh I18N
 * manager at it; helpers then build objects whose localiser starts only once its fields are set.
 * Tests switch language through the manager, whose change events reach the localisers, and read
 * the result from the element beside them. Font sets must be installed on the manager before the
 * switch that is meant to use them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localisation/I18N.h"
#include "localisation/I18NAudioSource.h"
#include "localisation/I18NImage.h"
#include "localisation/I18NSprite.h"
#include "localisation/I18NText.h"
#include "localisation/I18NTextMesh.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Tab-separated: a header of language codes, then one key per row. Only ^hello takes an argument,
// and the Greek ^plain is in capitals so that a lower-case style has something to change.
constexpr const char* kFile =
    "KEY\tEN\tDE\tRU\tGR\n"
    "^hello\tHello {0}\tHallo {0}\tпривет {0}\tκαλημέρα {0}\n"
    "^plain\tPlain\tSchlicht\tпросто\tΑΠΛΌ\n";

// Shared set-up: a manager with the table above, two fonts to tell apart, and builders for labels
// and font sets.
class I18NComponentsTest : public test::WorldFixture {
 protected:
  I18NComponentsTest() {
    const std::string path = dataDir_.File("lang.tsv");
    EXPECT_TRUE(Files::WriteText(path, kFile));
    manager = Object::Create("I18N")->AddComponent<I18N>();
    // The path is set after the component is added, so the tests count on the table being read
    // later than that.
    manager->_languageFile = path;
    EXPECT_EQ(I18N::GetInstance(), manager);
  }
  // A label laid out with `text`, its localiser added after it (so it initialises at once).
  I18NText* Label(const std::string& text, int style = 0, std::vector<std::string> params = {}) {
    // The values set here (size 40, spacing 1.0, upper right, base font) are the base that the
    // font tests compute from and expect back.
    Object* o = Object::Create("Label");
    Text* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = 40;
    label->lineSpacing = 1.0f;
    label->font = baseFont;
    label->alignment = TextAnchor::UpperRight;
    // Inactive while the localiser is added, so style and parameters are in place before it
    // initialises; SetActive(true) below then starts it.
    o->SetActive(false);
    I18NText* t = o->AddComponent<I18NText>();
    t->_textLetterStyle = style;
    t->_params = std::move(params);
    o->SetActive(true);
    return t;
  }
  // Dereferences without a check, so it is only for objects that do have a Text, such as those
  // from Label.
  [[nodiscard]] static Text& TextOf(I18NText* t) { return *t->gameObject()->GetComponent<Text>(); }
  // Replaces the whole list. Labels are not told, so call it before the language change or the
  // label that should see the sets.
  void UseFonts(std::vector<I18NFonts> sets) {
    manager->_langFonts = std::move(sets);
    manager->_useCustomFonts = true;
  }

  I18N* manager = nullptr;
  std::shared_ptr<Font> baseFont = Font::Make("base");
  std::shared_ptr<Font> cyrillicFont = Font::Make("cyr");
};

TEST_F(I18NComponentsTest, LabelShowsItsKeysTranslationAndFollowsTheLanguage) {
  I18NText* t = Label("^plain");
  EXPECT_TRUE(t->initialized);
  EXPECT_TRUE(t->keyKnown);
  EXPECT_EQ(TextOf(t).text, "Plain");
  manager->SetLanguage(GameLanguage::DE);
  EXPECT_EQ(TextOf(t).text, "Schlicht");
  // A disabled label still follows, and is looked up again when enabled.
  t->SetEnabled(false);
  // Disabling must not unsubscribe the label: the text changes while it is off, and enabling it
  // again must not disturb the result.
  manager->SetLanguage(GameLanguage::RU);
  EXPECT_EQ(TextOf(t).text, "просто");
  t->SetEnabled(true);
  EXPECT_EQ(TextOf(t).text, "просто");
}

TEST_F(I18NComponentsTest, LabelWithoutKeyWarnsAndPicksUpAKeySetLater) {
  test::LogCapture log;
  I18NText* t = Label("Score");
  // "Score" is the label's own text, which serves as the key and is not in the table. The warning
  // names the object, the component and the text found.
  EXPECT_TRUE(log.Contains("Label (I18NText): Translation key was not found! Found Score"));
  EXPECT_FALSE(t->keyKnown);
  EXPECT_EQ(TextOf(t).text, "Translation missing for Score");
  TextOf(t).text = "^plain";
  // False means the label's text is read as a key only while no key is known. The failed lookup
  // left none, so ^plain is taken up here.
  t->RefreshTranslation(false);
  EXPECT_TRUE(t->keyKnown);
  EXPECT_EQ(TextOf(t).text, "Plain");
  // Once known, the key stays, whatever the label shows now; a reread takes the text again.
  TextOf(t).text = "^hello";
  t->RefreshTranslation(false);
  EXPECT_EQ(TextOf(t).text, "Plain");
  TextOf(t).text = "^hello";
  // True drops the remembered key and reads the label again. This label has no parameters, so the
  // {0} stays visible.
  t->RefreshTranslation(true);
  EXPECT_EQ(TextOf(t).text, "Hello {0}");
}

TEST_F(I18NComponentsTest, ObjectWithoutLabelWarnsAndStaysUninitialised) {
  test::LogCapture log;
  // Counted before the components exist, so the comparison does not depend on who else is
  // listening.
  const std::size_t before = I18N::LanguageChangedListenerCount();
  I18NText* t = Object::Create("Bare")->AddComponent<I18NText>();
  I18NTextMesh* m = Object::Create("BareMesh")->AddComponent<I18NTextMesh>();
  EXPECT_TRUE(log.Contains("Bare (I18NText): Text component was not found!"));
  EXPECT_TRUE(log.Contains("BareMesh (I18NTextMesh): Text component was not found!"));
  EXPECT_FALSE(t->initialized || m->initialized);
  EXPECT_EQ(I18N::LanguageChangedListenerCount(), before);
  // Nothing is checked afterwards; the switch only has to get through with two uninitialised
  // components around.
  manager->SetLanguage(GameLanguage::DE);
}

TEST_F(I18NComponentsTest, LetterStylesMapGreekAndCyrillicWithTheirArguments) {
  manager->SetLanguage(GameLanguage::GR);
  // Style 1 gives capitals, 2 small letters, and an unknown one such as 7 leaves the text as it
  // is. The argument is filled in before the mapping, so it is capitalised too, even within the
  // Russian sentence further down.
  I18NText* upper = Label("^hello", 1, {"κόσμος"});
  I18NText* lower = Label("^plain", 2);
  I18NText* other = Label("^plain", 7);
  EXPECT_EQ(TextOf(upper).text, "ΚΑΛΗΜΈΡΑ ΚΌΣΜΟΣ");
  EXPECT_EQ(TextOf(lower).text, "απλό");
  EXPECT_EQ(TextOf(other).text, "ΑΠΛΌ");
  manager->SetLanguage(GameLanguage::RU);
  EXPECT_EQ(TextOf(upper).text, "ПРИВЕТ ΚΌΣΜΟΣ");
  EXPECT_EQ(TextOf(lower).text, "просто");
}

TEST_F(I18NComponentsTest, FontSetsApplyRelativeToTheBaseAndRestoreWithoutASet) {
  I18NFonts de;
  de.lang = GameLanguage::DE;
  de.customLineSpacing = true;
  de.lineSpacing = 1.4f;
  de.customFontSizeOffset = true;
  de.fontSizeOffsetPercent = 15;
  de.customAlignment = true;
  de.alignment = TextAlignment::Left;
  I18NFonts ru;
  ru.lang = GameLanguage::RU;
  ru.font = cyrillicFont;
  ru.customFontSizeOffset = true;
  ru.fontSizeOffsetPercent = -10;
  UseFonts({de, ru});
  I18NText* t = Label("^plain");
  I18NText* fixed = Label("^plain");
  // The label was made in English, which has no set, so it still shows its base values when the
  // flag freezes them.
  fixed->_dontOverwrite = true;

  manager->SetLanguage(GameLanguage::DE);
  // 15 percent on top of the base: 40 * 1.15 = 46.
  EXPECT_EQ(TextOf(t).fontSize, 46);
  EXPECT_FLOAT_EQ(TextOf(t).lineSpacing, 1.4f);
  EXPECT_EQ(TextOf(t).alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(TextOf(t).font, baseFont);  // a set without a font puts the base font back
  // Flags that are off keep what the previous set left.
  manager->SetLanguage(GameLanguage::RU);
  // Ten percent off the base of 40 gives 36; taken from the German 46 it would be about 41. Sizes
  // therefore do not drift as languages change.
  EXPECT_EQ(TextOf(t).fontSize, 36);
  EXPECT_FLOAT_EQ(TextOf(t).lineSpacing, 1.4f);
  EXPECT_EQ(TextOf(t).alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(TextOf(t).font, cyrillicFont);
  EXPECT_EQ(TextOf(t).text, "просто");
  // No set for Greek: every base value comes back.
  manager->SetLanguage(GameLanguage::GR);
  EXPECT_EQ(TextOf(t).fontSize, 40);
  EXPECT_FLOAT_EQ(TextOf(t).lineSpacing, 1.0f);
  EXPECT_EQ(TextOf(t).alignment, TextAnchor::UpperRight);
  EXPECT_EQ(TextOf(t).font, baseFont);
  for (GameLanguage lang : {GameLanguage::DE, GameLanguage::RU}) {
    manager->SetLanguage(lang);
    EXPECT_EQ(TextOf(fixed).fontSize, 40);
    EXPECT_EQ(TextOf(fixed).font, baseFont);
    EXPECT_EQ(TextOf(fixed).alignment, TextAnchor::UpperRight);
  }
}

// A language's smaller type stops at the readable size; a label already below it keeps its own.
TEST_F(I18NComponentsTest, SmallerTypeOfALanguageStopsAtTheReadableSize) {
  I18NFonts gr;
  gr.lang = GameLanguage::GR;
  gr.customFontSizeOffset = true;
  gr.fontSizeOffsetPercent = -40;
  UseFonts({gr});
  // With 40 percent off, 80 becomes 48, while 40 would become 24 and is held at the minimum. A
  // base of 20 is below the minimum already and stays 20, neither shrunk to 12 nor raised.
  struct Case {
    int base, shown;
  } cases[] = {{80, 48}, {40, Text::kMinReadableSize}, {Text::kMinReadableSize, Text::kMinReadableSize}, {20, 20}};
  for (const Case& c : cases) {
    I18NText* t = Label("^plain");
    // Overwrites the base taken at initialisation, so that one helper serves every size.
    t->baseFontSize = c.base;
    // From the second case on the language is already Greek when the label is made. Going through
    // English makes the next call a real change, worked out from the base just written.
    manager->SetLanguage(GameLanguage::EN);
    manager->SetLanguage(GameLanguage::GR);
    EXPECT_EQ(TextOf(t).fontSize, c.shown) << c.base;
  }
}

TEST_F(I18NComponentsTest, LabelMadeUnderACustomSetStartsWithIt) {
  I18NFonts de;
  de.lang = GameLanguage::DE;
  de.font = cyrillicFont;
  de.customFontSizeOffset = true;
  de.fontSizeOffsetPercent = -10;
  UseFonts({de});
  manager->SetLanguage(GameLanguage::DE);
  I18NText* t = Label("^plain");
  // The base must be taken before the set is applied. Were it read afterwards it would be 36, and
  // the ten percent would come off again at the next change.
  EXPECT_EQ(t->baseFontSize, 40);
  EXPECT_EQ(TextOf(t).fontSize, 36);
  EXPECT_EQ(TextOf(t).font, cyrillicFont);
}

TEST_F(I18NComponentsTest, AnchorConversionKeepsTheRowAndLeavesCentres) {
  using A = TextAnchor;
  using L = TextAlignment;
  // Left and Right replace the column and keep the row. Anchors in the centre column stay put, as
  // does any anchor given Center, and a value outside the enum comes back unchanged.
  const struct {
    A base;
    L alignment;
    A expected;
  } rows[] = {
      {A::UpperRight, L::Left, A::UpperLeft},          {A::UpperLeft, L::Right, A::UpperRight},
      {A::MiddleLeft, L::Right, A::MiddleRight},       {A::LowerRight, L::Left, A::LowerLeft},
      {A::LowerLeft, L::Center, A::LowerLeft},         {A::MiddleCenter, L::Left, A::MiddleCenter},
      {A::UpperCenter, L::Right, A::UpperCenter},      {A::LowerCenter, L::Center, A::LowerCenter},
      {static_cast<A>(9), L::Left, static_cast<A>(9)},
  };
  for (const auto& r : rows)
    EXPECT_EQ(I18NText::ConvertAlignmentToAnchor(r.base, r.alignment), r.expected)
        << static_cast<int>(r.base) << " " << static_cast<int>(r.alignment);
}

TEST_F(I18NComponentsTest, DestroyedComponentsLeaveTheEvents) {
  const std::size_t languages = I18N::LanguageChangedListenerCount();
  const std::size_t fonts = I18N::FontChangedListenerCount();
  I18NText* t = Label("^plain");
  Object* a = Object::Create("Speaker");
  a->AddComponent<AudioSource>();
  a->AddComponent<I18NAudioSource>();
  // The label and the audio source both follow the language, but only the label follows font
  // changes: hence two and one.
  EXPECT_EQ(I18N::LanguageChangedListenerCount(), languages + 2);
  EXPECT_EQ(I18N::FontChangedListenerCount(), fonts + 1);
  // A listener left behind would be called on a destroyed component at the next language change,
  // so the counts must return to where they began.
  Object::DestroyNow(t->gameObject());
  Object::DestroyNow(a);
  EXPECT_EQ(I18N::LanguageChangedListenerCount(), languages);
  EXPECT_EQ(I18N::FontChangedListenerCount(), fonts);
}

// Adds a 3D text with its renderer, where a change of font must also change the material drawn
// with.
class I18NTextMeshTest : public I18NComponentsTest {
 protected:
  // Fills in mesh, material and parameters while the object is inactive, as Label does, so the
  // localiser takes them as its base when activated. Also sets `renderer` for the test to inspect.
  I18NTextMesh* Mesh() {
    Object* o = Object::Create("Sign");
    o->SetActive(false);
    TextMesh* mesh = o->AddComponent<TextMesh>();
    mesh->text = "^hello";
    mesh->font = baseFont;
    mesh->fontSize = 33;
    mesh->alignment = TextAlignment::Center;
    renderer = o->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(baseMaterial);
    I18NTextMesh* t = o->AddComponent<I18NTextMesh>();
    t->_params = {"Ana"};
    o->SetActive(true);
    return t;
  }
  std::shared_ptr<Material> baseMaterial = std::make_shared<Material>("base");
  std::shared_ptr<Material> cyrillicMaterial = std::make_shared<Material>("cyr");
  MeshRenderer* renderer = nullptr;
};

TEST_F(I18NTextMeshTest, MeshFollowsLanguageAndTakesTheFontsMaterial) {
  // The localiser takes the material from the font, so it has to be there before the switch to
  // Russian.
  cyrillicFont->material = cyrillicMaterial;
  I18NFonts ru;
  ru.lang = GameLanguage::RU;
  ru.font = cyrillicFont;
  ru.customFontSizeOffset = true;
  ru.fontSizeOffsetPercent = -10;
  ru.customAlignment = true;
  ru.alignment = TextAlignment::Right;
  I18NFonts de;
  de.lang = GameLanguage::DE;  // no font, every flag off
  UseFonts({ru, de});
  I18NTextMesh* t = Mesh();
  TextMesh& mesh = *t->textComponent;
  EXPECT_EQ(t->meshRenderer.get(), renderer);
  EXPECT_EQ(mesh.text, "Hello Ana");

  manager->SetLanguage(GameLanguage::RU);
  EXPECT_EQ(mesh.text, "привет Ana");
  EXPECT_EQ(mesh.font, cyrillicFont);
  EXPECT_EQ(renderer->sharedMaterial(), cyrillicMaterial);
  // 33 less ten percent is 29.7, shown as 30: the size is rounded, not cut to 29.
  EXPECT_EQ(mesh.fontSize, 30);
  EXPECT_EQ(mesh.alignment, TextAlignment::Right);  // unchanged, not converted

  // German has a set, though an empty one: font and material return to the base, but the size
  // stays at the Russian 30 because its flag is off.
  manager->SetLanguage(GameLanguage::DE);
  EXPECT_EQ(mesh.font, baseFont);
  EXPECT_EQ(renderer->sharedMaterial(), baseMaterial);
  EXPECT_EQ(mesh.fontSize, 30);

  // Greek has no set at all, which brings back size and alignment as well.
  manager->SetLanguage(GameLanguage::GR);
  EXPECT_EQ(mesh.fontSize, 33);
  EXPECT_EQ(mesh.alignment, TextAlignment::Center);
  EXPECT_EQ(renderer->sharedMaterial(), baseMaterial);
}

// Adds nothing to the fixture; it groups the tests of components that swap a sprite or clip
// instead of text.
class I18NAssetTest : public I18NComponentsTest {};

TEST_F(I18NAssetTest, EmptyListNeverTouchesTheElement) {
  auto own = Sprite::Make("own", 4, 4);
  Object* o = Object::Create("Flag");
  Image* image = o->AddComponent<Image>();
  image->sprite = own;
  // Added to an active object, so it initialises at once and takes `own` as its default image.
  I18NImage* c = o->AddComponent<I18NImage>();
  EXPECT_TRUE(c->initialized);
  // Cleared by hand so that a write would show: had the switch applied the default, `own` would be
  // back.
  image->sprite = nullptr;
  manager->SetLanguage(GameLanguage::DE);
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(c->_defaultImage, own);
}

TEST_F(I18NAssetTest, PartialListFallsToTheDefaultTakenFromTheElement) {
  auto own = Sprite::Make("own", 4, 4);
  auto german = Sprite::Make("de", 4, 4);
  Object* o = Object::Create("Flag");
  o->SetActive(false);
  SpriteRenderer* renderer = o->AddComponent<SpriteRenderer>();
  renderer->sprite = own;
  I18NSprite* c = o->AddComponent<I18NSprite>();
  // The first entry for a language wins, even an empty one.
  c->_sprites = {{GameLanguage::DE, german}, {GameLanguage::RU, nullptr}, {GameLanguage::RU, german}};
  o->SetActive(true);
  EXPECT_EQ(c->_defaultSprite, own);
  // English has no entry, so the default applies, and that was taken from the renderer on
  // activation.
  EXPECT_EQ(renderer->sprite, own);
  manager->SetLanguage(GameLanguage::DE);
  EXPECT_EQ(renderer->sprite, german);
  manager->SetLanguage(GameLanguage::RU);
  // The first Russian entry holds no sprite. It still counts as a match, so the element is emptied
  // instead of getting the default or the later German sprite.
  EXPECT_EQ(renderer->sprite, nullptr);
  manager->SetLanguage(GameLanguage::GR);
  EXPECT_EQ(renderer->sprite, own);
}

TEST_F(I18NAssetTest, ClipIsAssignedNotPlayedAndSceneDefaultWins) {
  auto sceneDefault = AudioClip::CreateSilent("default", 1.0f);
  auto own = AudioClip::CreateSilent("own", 1.0f);
  auto german = AudioClip::CreateSilent("de", 1.0f);
  manager->SetLanguage(GameLanguage::DE);
  Object* o = Object::Create("Voice");
  o->SetActive(false);
  AudioSource* source = o->AddComponent<AudioSource>();
  source->clip = own;
  I18NAudioSource* c = o->AddComponent<I18NAudioSource>();
  // A default that is already set is kept; only when it is empty would the source's own clip be
  // taken. The English switch below tells the two apart.
  c->_defaultClip = sceneDefault;
  c->_clips = {{GameLanguage::DE, german}};
  o->SetActive(true);
  EXPECT_EQ(source->clip, german);  // the current language at the first enable
  EXPECT_FALSE(source->isPlaying());
  manager->SetLanguage(GameLanguage::EN);
  EXPECT_EQ(source->clip, sceneDefault);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(I18NAssetTest, MissingElementIsTolerated) {
  I18NImage* c = Object::Create("NoImage")->AddComponent<I18NImage>();
  c->_images = {{GameLanguage::DE, Sprite::Make("de", 2, 2)}};
  manager->SetLanguage(GameLanguage::DE);
  // Unlike the text localisers, which stay uninitialised without their label, this one counts as
  // initialised and has to cope with the null image at each language change.
  EXPECT_TRUE(c->initialized);
  EXPECT_EQ(c->image.get(), nullptr);
}

}  // namespace
}  // namespace vandrel
