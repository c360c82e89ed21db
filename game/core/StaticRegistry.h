#pragma once
#include <vector>

namespace gloamwick {

// The messenger tables of the game, so that all of them can be emptied at once. Each messenger
// variant registers its table when it is first used.
class StaticRegistry {
  public:
    class Table {
      public:
        virtual ~Table() = default;
        virtual void Clear() = 0;
    };

    static std::vector<Table*>& Tables();
    static void Register(Table* table);
    static void ClearAll();
};

} // namespace gloamwick
