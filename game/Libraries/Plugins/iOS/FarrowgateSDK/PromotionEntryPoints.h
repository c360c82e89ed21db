#pragma once

// The two plain functions through which the game's scripts reach the maker's promotion SDK. They run on
// the main thread; failures are reported in the device log only.
namespace gloamwick {
extern "C" {

// Makes a new facade (releasing the previous one) and starts the promotion request for the game's
// catalogue number from the promotion settings. The text argument is not used.
void PromotionInit(const char* text);

// Hides and releases the promotion view; does nothing before PromotionInit.
void PromotionHide();

} // extern "C"
} // namespace gloamwick
