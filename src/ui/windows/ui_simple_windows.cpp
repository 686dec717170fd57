#include "ui/windows/ui_simple_windows.h"

namespace dorvy {

void UIDailyGift::End_Show_ADs() { setShow(false); }

// The box's cards are dealt with its contents; until then there is nothing to double.
void UIRewardBox::fnADSReward() {}

}  // namespace dorvy
