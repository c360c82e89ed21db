// Class registration: the bases a registration declares are checked against the class's real ones
// when it compiles, and content's short names stay unique.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/MonoBehaviour.h"

#include <stdexcept>

using namespace engine;

namespace {
class IOpenable {
  public:
    virtual ~IOpenable() = default;
};
class Hatch : public MonoBehaviour, public IOpenable {
  public:
    int opened = 0;
    void Open() { ++opened; }
};
// Adds nothing, so whatever the tests find on it comes through Hatch.
class TrapHatch : public Hatch {};
class Unrelated {};
} // namespace

GLOAMWICK_CLASS(Hatch, MonoBehaviour, IOpenable) {
    GLOAMWICK_METHOD(Open);
}
// No methods are listed: Open has to be found through the declared base.
GLOAMWICK_CLASS(TrapHatch, Hatch) {}

namespace elsewhere {
// Shares only the short name with the Hatch above; the macro isn't used on it, and the last test
// tries to register it by hand.
class Hatch : public MonoBehaviour {};
} // namespace elsewhere

namespace {
using detail::kDeclaredBasesAreBases;
using detail::kDeclaredBasesAreDirect;
using detail::kDeclaredBasesReachObject;

// The checks GLOAMWICK_CLASS turns into compile errors.
static_assert(kDeclaredBasesAreBases<Hatch, MonoBehaviour, IOpenable>);
static_assert(!kDeclaredBasesAreBases<Hatch, Unrelated>, "a class that is not a base");
static_assert(!kDeclaredBasesAreBases<Hatch, Hatch>, "the class itself");
static_assert(kDeclaredBasesAreDirect<MonoBehaviour, IOpenable>);
// The listed bases are compared with each other: Hatch already derives from MonoBehaviour, so
// naming both is refused.
static_assert(!kDeclaredBasesAreDirect<Hatch, MonoBehaviour>, "a base reached through another one");
static_assert(kDeclaredBasesReachObject<TrapHatch, Hatch>);
// Hatch is an engine object, so a list that leaves out MonoBehaviour would cut its link to the
// object base; Unrelated isn't one and passes with an empty list.
static_assert(!kDeclaredBasesReachObject<Hatch, IOpenable>, "only the interface, not the object base");
static_assert(kDeclaredBasesReachObject<Unrelated>, "a plain record class needs no base");

using ClassRegistration = gloamwick::testing::TestWorld;

TEST_F(ClassRegistration, MethodsAndBasesAreFoundThroughTheDerivedClass) {
    const ClassInfo* info = ClassRegistry::FindByName("TrapHatch");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsA(typeid(IOpenable)));
    EXPECT_TRUE(info->IsA(typeid(MonoBehaviour)));
    const auto* open = info->FindMethod("Open");
    ASSERT_NE(open, nullptr);
    TrapHatch* hatch = Make("Hatch")->AddComponent<TrapHatch>();
    (*open)(*hatch);
    EXPECT_EQ(hatch->opened, 1);
}

TEST_F(ClassRegistration, ASecondClassWithATakenShortNameIsRefused) {
    try {
        // The constructor itself registers, so this is where the logic_error must come from.
        ClassBuilder<elsewhere::Hatch> second("Hatch", detail::BaseTypes<MonoBehaviour>());
        FAIL() << "the second Hatch was registered";
    } catch (const std::logic_error& error) {
        // The message has to name the qualified class, as the short name alone would fit both.
        EXPECT_NE(std::string(error.what()).find("elsewhere::Hatch"), std::string::npos) << error.what();
    }
    // The refusal leaves the first entry untouched.
    EXPECT_EQ(ClassRegistry::FindByName("Hatch")->type, std::type_index(typeid(Hatch)));
    // The class that registered first may register again (a header seen by two files).
    EXPECT_NO_THROW((ClassBuilder<Hatch>("Hatch", detail::BaseTypes<MonoBehaviour, IOpenable>())));
}
} // namespace
