#pragma once

#include <functional>

// Calls store when the connection to the display breaks (the display server ended),
// just before the toolkit ends the program without a close. store must not use the
// display. An empty function calls nothing.
void StoreOnDisplayLoss(std::function<void()> store);
