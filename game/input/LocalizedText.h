#pragma once
#include <functional>
#include <string>

namespace gloamwick {

// The user-interface texts the controls show (the move label of the prompts), as the localisation
// service gives them: the text of an id in the current language, upper-cased. The service sets itself
// as the source; until it does, the English text of the user-interface table is used, upper-cased.
class LocalizedText {
  public:
    using Source = std::function<std::string(int id)>;

    static std::string Get(int id);
    // An empty source puts the English table back.
    static void SetSource(Source source);
};

} // namespace gloamwick
