#pragma once

namespace gloamwick {

// What the options need of the language service, which lives above the core and implements this on the
// persistent object. Languages are the numbers the settings record stores (0 German, 1 English, ...).
class ILanguageService {
  public:
    virtual ~ILanguageService() = default;
    // The language of the device's system language (English for one the game has no texts in).
    virtual int DeviceLanguage() = 0;
    // How many languages the player can choose: a stored language is clamped below it.
    virtual int LanguageCount() const = 0;
    // Every localized label refreshes (GameEvents::LanguageChanged). The language is already in the
    // current settings record, where every text lookup reads it.
    virtual void AnnounceLanguageChange(int language) = 0;
};

} // namespace gloamwick
