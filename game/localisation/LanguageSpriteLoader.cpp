/*
 * Picks a picture by the device language, loads it and puts it on the target's UI Image, once, in
 * Start. PathFor turns the language name into a number and the number into one of three paths. A
 * missing sprite or Image is logged and does not throw.
 */
#include "game/localisation/LanguageSpriteLoader.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/content/Resources.h"
#include "engine/ui/Image.h"
#include "game/localisation/DeviceLanguageNames.h"

namespace gloamwick {

GLOAMWICK_CLASS(LanguageSpriteLoader, engine::MonoBehaviour) {}

std::string_view LanguageSpriteLoader::PathFor(std::string_view deviceLanguage) {
    switch (DeviceLanguageNumber(deviceLanguage)) {
    case 1:
        engine::Debug::Log("LanguageSpriteLoader: English picture");
        return Paths[0];
    case 2:
        engine::Debug::Log("LanguageSpriteLoader: German picture");
        return Paths[1];
    // ChineseSimplified (3) and plain Chinese (4) share the third path.
    case 3:
    case 4:
        engine::Debug::Log("LanguageSpriteLoader: Chinese picture");
        return Paths[2];
    // Takes unknown names (0) as well as known ones without a picture: French is 5 and
    // ChineseTraditional is 10, so both show English.
    default:
        engine::Debug::Log(
            "LanguageSpriteLoader: no picture for this device language; showing the English one");
        return Paths[0];
    }
}

void LanguageSpriteLoader::Start() {
    // The name is a temporary that dies with this statement; the path stays valid because it views
    // the constant Paths, not the name.
    const std::string_view path = PathFor(DeviceLanguageName());
    // A path with nothing behind it leaves the image without a picture; Resources has logged nothing
    // for a missing file, so say which one it was.
    LoadedSprite = engine::Resources::Load<engine::Sprite>(path);
    if (!LoadedSprite)
        engine::Debug::LogError("LanguageSpriteLoader on " + name() + ": no sprite at " + std::string(path));
    engine::GameObject* target = Target.get();
    engine::Image* image = target != nullptr ? target->GetComponent<engine::Image>() : nullptr;
    // LoadedSprite stays set even when there is no Image to show it.
    if (image == nullptr) {
        engine::Debug::LogError("LanguageSpriteLoader on " + name() +
                                ": the target has no UI Image to show the picture");
        return;
    }
    image->SetSprite(LoadedSprite);
}

void LanguageSpriteLoader::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Target", Target);
    visitor.Field("LoadedSprite", LoadedSprite);
}

} // namespace gloamwick
