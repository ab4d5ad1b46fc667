// The withdraw screen: a PayPal and a Paytm button that open the payout form once the balance
// has reached 20, or show the refusal below that. Nothing is ever paid or sent: the form, which
// shows the balance, is the end of the flow.
#pragma once

#include <string>

#include "platform/ui.h"
#include "services/ox_window.h"

class Ox_Message;

class Ox_withDrawForm : public WindowBehaviour<Ox_withDrawForm> {
 public:
  Ref<Text> balance;
  /// The balance text; "{0}" stands for the amount.
  std::string m_balanceText;

  const char* windowName() const override { return "Ox_withDrawForm"; }
  void RemapRefs(const CloneMap& map) override { map(balance); }
  /// At the first opening of the launch: the balance as it is then, kept for later openings.
  void Start() override;
  void onClickClose() { Hide(); }
};

class Ox_Withdraw : public WindowBehaviour<Ox_Withdraw> {
 public:
  static constexpr float kMinimumPayout = 20;

  Ref<Ox_withDrawForm> form;
  Ref<Text> warningMassage;  // the refusal text
  Ref<Ox_Message> massageObj;
  std::string m_refusalText;

  const char* windowName() const override { return "Ox_Withdraw"; }
  void RemapRefs(const CloneMap& map) override;

  void onClickPaytm() { RequestPayout(); }
  void onClickPaypal() { RequestPayout(); }
  void onClickClose() { Show(false); }

 private:
  /// Both payout buttons: the form from the minimum balance on, else the refusal.
  void RequestPayout();
};
