#include "platform/display_loss.h"

// The display of Windows ends only with the session, whose end closes the program.
void StoreOnDisplayLoss(std::function<void()>)
{
}
