/*
 * Builds the rating, withdrawal, withdrawal form and message windows. Each follows the same path:
 * a window root, the screen component on it, a card, then labels and buttons on that card. Button
 * actions capture the component by raw pointer, which holds because the buttons sit below the
 * object that owns the component. The withdrawal window also captures the screen controller, which
 * must therefore outlive it.
 */
#include <string>

#include "scene/ui_art.h"
#include "scene/ui_nodes.h"
#include "scene/ui_windows.h"
#include "screens/ox_message.h"
#include "screens/ox_rate_us.h"
#include "screens/ox_ui_proc.h"
#include "screens/ox_withdraw.h"

namespace {
// Each star is placed by its own content entry, Star1 to Star5, so raising this number needs
// matching entries.
constexpr int kStars = 5;

// The white panel the small windows sit on.
GameObject* Card(UiBuilder& b, const std::string& window, GameObject* obj) {
  // The window name is the prefix of the content path: "RateUS" gives "RateUS/Core", and the
  // widgets on the card continue from there.
  GameObject* core = b.Node(window + "/Core", obj);
  b.Box(core, window + "/Core", "card");
  return core;
}
}  // namespace

Ox_RateUS* BuildRateUS(UiBuilder& b, GameObject* canvas) {
  GameObject* obj = b.WindowRoot("RateUS", canvas);
  auto* rate = obj->AddComponent<Ox_RateUS>();
  GameObject* core = Card(b, "RateUS", obj);
  rate->m_core = core;
  b.Label("RateUS/Core/Title", core, "ink", true);
  b.Label("RateUS/Core/Hint", core, "inkSoft");

  GameObject* stars = b.Node("RateUS/Core/Stars", core);
  rate->m_stars = stars;
  for (int n = 1; n <= kStars; ++n) {
    GameObject* star = b.Node("RateUS/Core/Stars/Star" + std::to_string(n), stars);
    // The raycast target stays on, because this image is what receives the press for the star's
    // button.
    UiImage(star, Color::White())->sprite = ui_art::Star();
    Button* press = UiButton(star, "onClickRate", [rate](int num) { rate->onClickRate(num); });
    // The stars share one handler and differ only in this argument: the third star calls
    // onClickRate(3). Counting from 1 makes the argument equal to the number of stars chosen.
    press->argument = n;
  }
  // Not pressable until a star is chosen.
  rate->m_btnRateUs = b.PushButton("RateUS/Core/Rate", core, "primary", "light", "onClickRateUS",
                                   [rate](int) { rate->onClickRateUS(); });
  rate->m_btnRateUs->interactable = false;
  b.PushButton("RateUS/Core/Close", core, "soft", "inkSoft", "onClickClose",
               [rate](int) { rate->onClickClose(); });
  return rate;
}

Ox_Withdraw* BuildWithdraw(UiBuilder& b, GameObject* canvas, Ox_UIProc* proc) {
  GameObject* obj = b.WindowRoot("Withdraw", canvas);
  auto* withdraw = obj->AddComponent<Ox_Withdraw>();
  withdraw->m_refusalText = b.content().Text("Withdraw/Refusal");
  GameObject* core = Card(b, "Withdraw", obj);
  b.Label("Withdraw/Core/Title", core, "ink", true);
  // The menu gave its place to this screen: closing it brings the menu back.
  b.PushButton("Withdraw/Core/Close", core, "soft", "inkSoft", "onClickClose",
               [withdraw, proc](int) {
                 withdraw->onClickClose();
                 proc->ShowMainMenu(true);
               });
  // The balance label and its pattern belong to the controller, not to Ox_Withdraw. The label
  // starts empty so that the raw pattern is not shown before an amount is filled in; the same
  // content path serves both the label and the pattern.
  proc->yourMoney = b.Field("Withdraw/Core/Balance", core, "", "ink", true);
  proc->m_balanceText = b.content().Text("Withdraw/Core/Balance");
  b.PushButton("Withdraw/Core/Paypal", core, "paypal", "light", "onClickPaypal",
               [withdraw](int) { withdraw->onClickPaypal(); });
  b.PushButton("Withdraw/Core/Paytm", core, "paytm", "light", "onClickPaytm",
               [withdraw](int) { withdraw->onClickPaytm(); });
  b.Label("Withdraw/Core/Minimum", core, "inkSoft");
  return withdraw;
}

Ox_withDrawForm* BuildWithdrawForm(UiBuilder& b, GameObject* canvas) {
  GameObject* obj = b.WindowRoot("WithdrawForm", canvas);
  // Unlike the withdrawal window, the form holds its own balance label and pattern, so this
  // builder needs no controller.
  auto* form = obj->AddComponent<Ox_withDrawForm>();
  form->m_balanceText = b.content().Text("WithdrawForm/Core/Balance");
  GameObject* core = Card(b, "WithdrawForm", obj);
  b.Label("WithdrawForm/Core/Title", core, "ink", true);
  form->balance = b.Field("WithdrawForm/Core/Balance", core, "", "ink", true);
  b.PushButton("WithdrawForm/Core/Close", core, "secondary", "light", "onClickClose",
               [form](int) { form->onClickClose(); });
  return form;
}

Ox_Message* BuildMessage(UiBuilder& b, GameObject* canvas) {
  GameObject* obj = b.WindowRoot("Message", canvas);
  auto* message = obj->AddComponent<Ox_Message>();
  GameObject* core = Card(b, "Message", obj);
  // Starts empty: the text is set through m_text, not taken from the content.
  message->m_text = b.Field("Message/Core/Text", core, "", "ink", true);
  b.PushButton("Message/Core/OK", core, "primary", "light", "onClickOK",
               [message](int) { message->onClickOK(); });
  return message;
}
