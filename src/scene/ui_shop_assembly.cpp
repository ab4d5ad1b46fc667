/*
 * Builds the shop window and the template its skin buttons are made from. The template is
 * assembled apart from the canvas and handed to the shop together with the grid that lays the
 * buttons out. The shop creates its buttons when the canvas wakes, so the grid, the template and
 * the preview settings all have to be in place by then.
 */
#include "scene/ui_art.h"
#include "scene/ui_nodes.h"
#include "scene/ui_windows.h"
#include "screens/ui_grid.h"
#include "skins/ox_shop.h"
#include "skins/ox_shop_item.h"

namespace {

// One skin button: background, the two frames, the progress bar; the shop adds the preview
// and what a press does.
GameObject* SkinButtonTemplate(UiBuilder& b) {
  const std::string path = "Shop/SkinButton";
  GameObject* button = CreateTemplate("SkinButton");
  auto* rect = button->AddComponent<RectTransform>();
  // Only the size is read from the content entry, since the grid decides the position. The grid's
  // cellSize comes from the same entry, so button and cell agree.
  rect->sizeDelta = b.content().Node(path).place.size;
  b.Box(button, path, "glass");
  button->AddComponent<Button>()->handler = "onClickItem";

  auto* item = button->AddComponent<Ox_ShopItem>();
  GameObject* selected = b.Node(path + "/Selected", button);
  // The frames and bars lie over the button, so their raycasts are off to let a press reach the
  // background image beneath.
  b.Box(selected, path + "/Selected", "good")->raycastTarget = false;
  item->m_selected = selected;
  GameObject* plain = b.Node(path + "/NotSelected", button);
  b.Box(plain, path + "/NotSelected", "lightSoft")->raycastTarget = false;
  item->m_notSelected = plain;
  GameObject* progress = b.Node(path + "/Progress", button);
  // Track and Bar fill the same rectangle; the track is created first so that the bar draws over
  // it.
  b.Box(UiFill("Track", progress), path + "/Progress", "track")->raycastTarget = false;
  Image* bar = b.Box(UiFill("Bar", progress), path + "/Progress", "accent");
  bar->raycastTarget = false;
  bar->type = Image::Type::Filled;
  item->m_progress = progress;
  item->m_progressImg = bar;
  // Created last, so the lock draws over the frames and the progress bar.
  GameObject* lock = b.Node(path + "/Lock", button);
  UiImage(lock, b.content().Colour("ink"), false)->sprite = ui_art::Disc();
  b.Icon(path + "/Lock", lock, "lock", "light");
  item->m_lock = lock;
  return button;
}

}  // namespace

Ox_Shop* BuildShop(UiBuilder& b, GameObject* canvas) {
  UiContent& c = b.content();
  GameObject* obj = b.WindowRoot("Shop", canvas, "shopDim");
  // An inactive object would miss the canvas waking, and the shop would be left without its skin
  // buttons.
  obj->SetActive(true);
  auto* shop = obj->AddComponent<Ox_Shop>();
  shop->m_objScale = c.shop.previewScale;
  shop->m_randomPreference = c.shop.randomPreference;
  shop->m_randomText = c.Text("Shop/Random");

  b.Label("Shop/Title", obj, "light", true);
  b.PushButton("Shop/Close", obj, "glass", "light", "onClickClose",
               [shop](int) { shop->onClickClose(); });

  GameObject* grid = b.Node("Shop/Skins", obj);
  auto* layout = grid->AddComponent<UiGrid>();
  layout->cellSize = c.Node("Shop/SkinButton").place.size;
  layout->spacing = c.shop.spacing;
  layout->columns = c.shop.columns;
  shop->m_grSkins = grid;
  shop->m_prefBtnSkin = SkinButtonTemplate(b);

  // Only a label: the task text stays on the backdrop until the next one replaces it.
  Text* message = b.Field("Shop/Message", obj, "", "light", true);
  // Two handles on one label, its object and its text.
  shop->m_warningMassage = message->gameObject();
  shop->m_txtMessage = message;

  Button* random = b.PushButton("Shop/Random", obj, "accent", "ink", "onClickRandom",
                                [shop](int) { shop->onClickRandom(); });
  shop->m_btnRandom = random->gameObject();
  // PushButton returns only the button, so its caption has to be looked up among the children.
  shop->m_txtRandomBtn = random->gameObject()->GetComponentInChildren<Text>(true);
  return shop;
}
