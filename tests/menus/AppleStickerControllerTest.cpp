// The sticker gallery's page filler: three models a page, each in three columns with their animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "localisation/CompositeFormat.h"
#include "menus/AppleStickerController.h"
#include "menus/ZelkPanelMaker.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/GlobalGameHelper.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// Builds a gallery with 21 models, a list of pages 1000 high with three items each, and a separate
// animation controller for each column. With three models to a page, the models cover pages 0 to
// 6.
class AppleStickerControllerTest : public WorldFixture {
 protected:
  AppleStickerControllerTest() {
    GlobalGameHelper::referenceHeight() = 1820;
    // Models 00 to 20, each with an animator on a child, as a model's rig may carry it.
    for (int m = 0; m <= 20; ++m) {
      // The number is padded to two digits, so model 7 is registered as "Stick/Tobrin07".
      world().resources().RegisterTemplate("Stick/Tobrin" + FormatDigits(m, 2), [](Object& root) {
        Object::Create("Rig", &root)->AddComponent<Animator>();
      });
    }
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Object* root = Object::Create("Gallery", canvas);
    RectTransform::Require(root)->SetAnchors({0, 0}, {1, 1});
    Object* content = Object::Create("Content", root);
    RectTransform::Require(content)->SetAnchors({0, 0}, {0, 0});
    Object* page = Object::CreateTemplate("Page");
    RectTransform::Require(page);
    list = root->AddComponent<ZelkPanelMaker>();
    list->panelRoot = root;
    list->content = content;
    list->pageTemplate = page;
    list->pageHeight = 1000;
    list->itemsPerPage = 3;
    gallery = Object::Create("StickerController")->AddComponent<AppleStickerController>();
    // Each column gets its own controller object, so the comparison by pointer in ExpectPage can
    // tell the columns apart.
    for (size_t c = 0; c < 3; ++c) gallery->columnAnimators[c] = std::make_shared<AnimatorController>("Column" + std::to_string(c));
    gallery->cellTemplate = Object::CreateTemplate("Cell");
    gallery->panelMaker = list;
  }
  // The reference height is global and would otherwise carry over into later tests.
  ~AppleStickerControllerTest() override { GlobalGameHelper::referenceHeight() = 0; }

  // Nine cells, row by row: the row's model in each, at its column's x and the row's y, with the
  // column's animations.
  void ExpectPage(Object* page, int number) {
    // A fatal assertion leaves only this helper, not the test that called it; here it prevents
    // reading children that do not exist.
    ASSERT_EQ(page->childCount(), 9);
    const float rowY[3] = {850, 517, 184};  // a page 1000 high
    const float columnX[3] = {-300, 0, 300};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
        // Cells are stored row by row: row 1, column 2 is child 5.
        Object* cell = page->GetChild(r * 3 + c);
        EXPECT_EQ(cell->transform()->localPosition(), Vector3(columnX[c], rowY[r], 0));
        ASSERT_EQ(cell->childCount(), 1);
        // A page starts at three times its number: page 5, row 2 shows model 17. The model depends
        // on the row alone, so the three cells of a row share it.
        const std::string model = "Tobrin" + FormatDigits(number * 3 + r, 2);
        EXPECT_NE(cell->GetChild(0)->name().find(model), std::string::npos) << cell->GetChild(0)->name();
        // The animator sits on the model's "Rig" child, so the search has to go below the model's
        // root.
        auto* animator = cell->GetChild(0)->GetComponentInChildren<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controller(), gallery->columnAnimators[static_cast<size_t>(c)]);
      }
    }
  }

  ZelkPanelMaker* list = nullptr;
  AppleStickerController* gallery = nullptr;
};

TEST_F(AppleStickerControllerTest, TheListCountsToItemNinetyThreeAndItsFirstPageShowsModelsZeroToTwo) {
  Step(3);  // started, the pages built, then filled
  EXPECT_EQ(list->lastIndex, 93);
  // Index 93 is the last one counted from zero. 31 full pages hold 93 items, and the one left over
  // needs page 32.
  EXPECT_EQ(list->pageCount, 32) << "94 items, three a page";
  Object* first = nullptr;
  // Finds the page by its name, so the check does not depend on the order in which pages were
  // built; empty references are skipped.
  for (const Ref<Object>& p : list->builtPages)
    if (p && p->name() == "0") first = p.get();
  ASSERT_NE(first, nullptr);
  ExpectPage(first, 0);
}

TEST_F(AppleStickerControllerTest, PageFiveShowsModelsFifteenToSeventeen) {
  Object* page = Object::Create("5");
  // Fills a bare object directly, without the list or any frame steps, so the page number passed
  // in is what decides the models.
  gallery->FillStickerPage(5, {page, nullptr});
  ExpectPage(page, 5);
}

}  // namespace
}  // namespace vandrel::test
