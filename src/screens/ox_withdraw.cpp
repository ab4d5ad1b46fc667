#include "screens/ox_withdraw.h"

#include "screens/number_text.h"
#include "screens/ox_message.h"
#include "screens/ox_ui_proc.h"

void Ox_withDrawForm::Start() {
  balance->text = FillIn(m_balanceText, GeneralText(Ox_UIProc::Money()));
}

void Ox_Withdraw::RemapRefs(const CloneMap& map) {
  map(form);
  map(warningMassage);
  map(massageObj);
}

void Ox_Withdraw::RequestPayout() {
  // Direct switches: neither the form nor the box is told it shows.
  if (Ox_UIProc::Money() >= kMinimumPayout) {
    form->gameObject()->SetActive(true);
    return;
  }
  massageObj->gameObject()->SetActive(true);
  warningMassage->text = m_refusalText;
}
