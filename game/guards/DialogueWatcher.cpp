/*
 * Carries conversation lines from the dialogue trees to the speakers' bubbles and waits for the
 * player to continue. A started tree sets the continue action, and each subtitle request fills the
 * bubble, is kept as CurrentRequest and opens the wait. An action press or a tap then starts one
 * delayed coroutine, which closes the wait, stops the speaker and calls the request's Continue.
 * WaitingForContinue and the two input handlers are switched together, and a finished tree clears
 * the request and restores the HUD. Trees of other kinds get their text shown but no wait.
 */
#include "game/guards/DialogueWatcher.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/rendering/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ModeSettings.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/player/CleanAction.h"
#include "game/guards/DialogueActor.h"
#include "game/input/ControlsManager.h"
#include "game/input/HudPresets.h"
#include "game/localisation/DialogueTextTable.h"
#include "game/localisation/Localization.h"
#include "game/localisation/UpperCaseText.h"
#include "kits/behaviour/GraphOwner.h"

#include <stdexcept>

namespace gloamwick {

GLOAMWICK_CLASS(DialogueWatcher, engine::MonoBehaviour, DialogueStatus) {}

namespace {
// Set in Awake, or by the search in Instance when asked for earlier.
engine::Ref<DialogueWatcher> instance;

// Gives 0 for a missing tree, blackboard or variable alike, so callers read 0 as not set.
int IntVariable(const behaviour::DialogueTree* tree, const char* name) {
    const behaviour::Blackboard* blackboard = tree != nullptr ? tree->blackboard() : nullptr;
    return blackboard != nullptr ? blackboard->GetValueOr<int>(name, 0) : 0;
}

// Empty parts are kept: "a;;b" gives "a", "" and "b". An empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> SplitMeta(const std::string& meta) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = meta.find(';', from);
        parts.push_back(meta.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// The bubble's text is set without wrapping: the line is broken here at spaces, or between any two
// characters in scripts written without spaces, so that it stays inside the bubble. Wide characters
// (the Chinese scripts) take two columns.
std::string WrapForBubble(const std::string& text, int columns) {
    std::string out;
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    int width = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character tells its length. Stepping by whole characters keeps
        // a break from falling inside one.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int wide = lead >= 0xE2 && length >= 3 ? 2 : 1; // from U+2000 on: CJK and punctuation
        if (text[i] == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        // The second condition keeps a character wider than the whole line from leaving an empty
        // line before it.
        if (width + wide > columns && i > lineStart) {
            if (lastSpace != std::string::npos && lastSpace > lineStart) {
                out.append(text, lineStart, lastSpace - lineStart);
                lineStart = lastSpace + 1;
                // What remains is the width after the space. With 5 columns, "ab cd ef" overflows
                // at its second space, where the width is 5: taking off 5 + 1 leaves -1, and
                // counting that space below brings it to 0 for "ef".
                width -= widthAtSpace + 1;
            } else {
                out.append(text, lineStart, i - lineStart);
                // No space to break at: the current character opens the new line, and its columns
                // are added below.
                lineStart = i;
                width = 0;
            }
            out += '\n';
            lastSpace = std::string::npos;
        }
        width += wide;
        // A character cut short at the end of the text cannot carry i past the size.
        i += std::min(length, text.size() - i);
    }
    out.append(text, lineStart, std::string::npos);
    return out;
}

ControlsManager* Controls() {
    return PersistentService<ControlsManager>();
}
} // namespace

void DialogueWatcher::InstallDialogueHooks() {
    behaviour::DialogueTree::SetKindVariableName(KindVariableName);
    // A bracketed name that is no key throws, while a key without a row gives no text. The
    // language is read at each call, so a change of language counts from the next key resolved.
    behaviour::Statement::SetKeyResolver([](std::string_view name) -> std::optional<std::string> {
        const std::optional<DialogueTextKey> key = DialogueTextTable::Instance().ParseKey(name);
        if (!key)
            throw std::invalid_argument("dialogue statement: [" + std::string(name) +
                                        "] is not a key of the dialogue table");
        // The text as written, not in capitals: it may name further keys in brackets, which are
        // replaced in turn; the bubble shows the whole line in capitals.
        const DialogueTextRow* row = DialogueTextTable::Instance().FindRow(*key);
        if (row == nullptr) return std::nullopt;
        return std::string((*row)[TextColumnOf(Localization::CurrentLanguage())]);
    });
}

namespace {
// The hooks are the game's as soon as its guards library is loaded.
const bool hooksInstalled = (DialogueWatcher::InstallDialogueHooks(), true);
} // namespace

DialogueWatcher* DialogueWatcher::Instance() {
    if (!instance) instance = engine::Object::FindObjectOfType<DialogueWatcher>();
    return instance.get();
}

void DialogueWatcher::StopFirstActorTalking(behaviour::DialogueTree* tree) {
    if (tree == nullptr) return;
    if (behaviour::IDialogueActor* actor = tree->FirstActor()) actor->StopTalking();
}

void DialogueWatcher::Awake() {
    (void)hooksInstalled;
    InstallDialogueHooks(); // again: a test or a tool may have set its own
    instance = this;
    // Looked up once; Update ignores taps while this action is performing.
    BlockingAction = engine::Object::FindObjectOfType<CleanAction>();
}

void DialogueWatcher::Start() {
    // Modes other than story play the level without its conversations. The mode wrote its settings
    // as the scene loaded, before any Start.
    if (ModeSettings::Current().DialoguesOff) SetEnabled(false);
}

void DialogueWatcher::OnEnable() {
    // A line left from before the component was disabled must not be continued now.
    CurrentRequest.reset();
    started_ = behaviour::DialogueTree::OnDialogueStarted().Add(
        [this](behaviour::DialogueTree* tree) { OnDialogueStarted(tree); });
    finished_ = behaviour::DialogueTree::OnDialogueFinished().Add(
        [this](behaviour::DialogueTree* tree) { OnDialogueFinished(tree); });
    subtitles_ = behaviour::DialogueTree::OnSubtitlesRequest().Add(
        [this](const behaviour::SubtitlesRequestInfo& request, int kind) {
            OnSubtitlesRequest(request, kind);
        });
}

void DialogueWatcher::OnDisable() {
    behaviour::DialogueTree::OnDialogueStarted().Remove(started_);
    behaviour::DialogueTree::OnDialogueFinished().Remove(finished_);
    behaviour::DialogueTree::OnSubtitlesRequest().Remove(subtitles_);
    started_ = finished_ = subtitles_ = -1;
    // Both of the waiting line's handlers go, not only the action's.
    Subscribe(false);
    WaitingForContinue = false;
}

void DialogueWatcher::Subscribe(bool waiting) {
    // Each waiting line used to add its handlers again; they are held once.
    if (waiting == waitHandlers_) return;
    waitHandlers_ = waiting;
    if (waiting) {
        GameEvents::add_ActionPressed({this, &DialogueWatcher::OnActionPressed});
        GameEvents::add_InputTypeChanged({this, &DialogueWatcher::OnInputTypeChanged});
    } else {
        GameEvents::remove_ActionPressed({this, &DialogueWatcher::OnActionPressed});
        GameEvents::remove_InputTypeChanged({this, &DialogueWatcher::OnInputTypeChanged});
    }
}

void DialogueWatcher::OnDialogueStarted(behaviour::DialogueTree* tree) {
    // OnDialogueFinished makes the same test, so the started and finished events are raised for
    // the same kind of tree.
    if (IntVariable(tree, KindVariableName) != kConversationKind) return;
    InDialogue = true;
    GameEvents::RaiseDialogueStarted();
    if (LevelManager* levels = PersistentService<LevelManager>();
        levels != nullptr && tree->owner() != nullptr)
        levels->RecordDialogueActor(tree->owner()->gameObject()->name());
    const int action = IntVariable(tree, ContinueActionVariableName);
    // A tree that sets no continue action reads as 0 and gets the default.
    ContinueAction = action == 0 ? DialogueStatus::kDefaultContinueAction : action;
}

void DialogueWatcher::OnSubtitlesRequest(const behaviour::SubtitlesRequestInfo& request, int kind) {
    const GameManager* game = GameManager::Instance();
    // Outside mode 0 the request is dropped whole: no bubble is touched and its Continue is not
    // called.
    if (game != nullptr && game->Mode != 0) return;
    // An actor of another class leaves this null: it has no labels to fill here, but still gets
    // StartTalking through the interface below.
    auto* actor = dynamic_cast<DialogueActor*>(request.actor);
    const std::vector<std::string> meta = SplitMeta(request.statement.meta);
    // Capitals come before wrapping, so the columns are counted on the text as it is shown.
    if (actor != nullptr && actor->bubbleLabel() != nullptr)
        actor->bubbleLabel()->SetText(WrapForBubble(
            UpperCaseText(request.statement.text, Localization::CurrentLanguage()), kBubbleColumns));
    // Lines of other kinds leave the kept request alone, as nothing waits on them.
    if (kind == kConversationKind) CurrentRequest = request;
    if (engine::TextMesh* prompt = actor != nullptr ? actor->promptLabel() : nullptr) {
        // The prompt shows an icon, not words, so its label is emptied; its parent is visible only
        // for a line that waits.
        prompt->SetText("");
        if (engine::Transform* parent = prompt->transform()->parent())
            parent->gameObject()->SetActive(kind == kConversationKind);
        prompt->SetAnchor(engine::TextAnchor::MiddleCenter);
        prompt->SetColor(engine::Color::white());
    }
    // A negative anchor leaves the player's bubble to find its own place.
    int anchor = -1;
    if (kind == kConversationKind) {
        UpdateContinuePrompt();
        // The anchor is the second part of the meta: "x;2" gives 2. Without one, the actor named
        // DefaultAnchorActorName takes anchor 3 and others get -1.
        if (meta.size() < 2) {
            anchor =
                request.actor != nullptr && request.actor->actorName() == DefaultAnchorActorName ? 3 : -1;
        } else {
            try {
                std::size_t used = 0;
                anchor = std::stoi(meta[1], &used);
                // stoi reads "2a" as 2, so the whole part must have been used. This throw lands in
                // the catch below, which names the line in its message.
                if (used != meta[1].size()) throw std::invalid_argument(meta[1]);
            } catch (const std::exception&) {
                throw std::invalid_argument("dialogue line \"" + request.statement.text +
                                            "\": the anchor \"" + meta[1] + "\" is no number");
            }
        }
        if (HudPresets* hud = HudPresets::Find()) hud->ApplyDialogueControls(ContinueAction);
        Subscribe(true);
        WaitingForContinue = true;
    }
    // Talking starts last, so an anchor that is no number has thrown before the bubble is shown.
    if (request.actor != nullptr) request.actor->StartTalking(anchor, kind == 0 ? 0.0f : -1.0f);
}

void DialogueWatcher::UpdateContinuePrompt() {
    ControlsManager* controls = Controls();
    int icon = 0;
    // Action 6 takes icon 2 and the left trigger's sprite, 7 takes icon 1 and the right one's; the
    // rest use icon 0.
    if (ContinueAction == 6) {
        if (controls != nullptr) controls->SetLeftTriggerButtonSprite(true);
        icon = 2;
    } else if (ContinueAction == 7) {
        if (controls != nullptr) controls->SetRightTriggerButtonSprite(true);
        icon = 1;
    }
    // The trigger sprites above need no request, but the icon's image is found only through the
    // speaker's label.
    if (!CurrentRequest) return;
    auto* actor = dynamic_cast<DialogueActor*>(CurrentRequest->actor);
    engine::TextMesh* label = actor != nullptr ? actor->promptLabel() : nullptr;
    engine::Transform* prompt = label != nullptr ? label->transform()->parent() : nullptr;
    engine::Image* image =
        prompt != nullptr ? prompt->gameObject()->GetComponentInChildren<engine::Image>(true) : nullptr;
    if (image == nullptr) return;
    if (controls != nullptr) image->SetSprite(controls->GetPromptSprite(icon));
    image->SetColor(engine::Color::white());
    image->SetType(engine::Image::Type::Simple);
    image->SetPreserveAspect(icon != 0);
    image->SetFillCenter(false);
    // The icon takes its preferred square and nothing else: no minimum size and no margin around
    // it, centred in the prompt whatever the last icon's shape was.
    if (auto* rect = image->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin(engine::Vector2(0.5f, 0.5f));
        rect->SetAnchorMax(engine::Vector2(0.5f, 0.5f));
        rect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
        rect->SetSizeDelta(engine::Vector2(kPromptIconSize, kPromptIconSize));
    }
}

void DialogueWatcher::OnInputTypeChanged(int) {
    // The line is still on show when the input type changes, so its icon is chosen again.
    if (CurrentRequest) UpdateContinuePrompt();
}

void DialogueWatcher::OnActionPressed(ActionCode action) {
    // Set for any action, so that Update does not take the same press for a tap as well.
    PressedThisFrame = true;
    // A continue waits already: a second press within the wait neither restarts it nor starts a
    // second one that would skip the next line.
    if (action == ActionCode::Continue) StartContinue();
}

void DialogueWatcher::StartContinue() {
    if (ContinueRoutine.isRunning()) return;
    ContinueRoutine = StartCoroutine(ContinueAfterDelay());
}

void DialogueWatcher::Update() {
    const bool blocked = BlockingAction && BlockingAction->IsPerforming();
    // A tap anywhere continues only under the default action; other continue actions need their
    // own press.
    if (!GameManager::IsPaused && !blocked && !PressedThisFrame && WaitingForContinue &&
        ContinueAction == DialogueStatus::kDefaultContinueAction) {
        bool tapped = false;
        // With fingers down only the first one's beginning counts, and the mouse is asked only
        // when there are none.
        if (engine::Input::touchCount() > 0)
            tapped = engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
        else
            tapped = engine::Input::GetMouseButtonDown(0);
        if (tapped) StartContinue();
    }
    // A press holds off the tap for one Update only.
    PressedThisFrame = false;
}

engine::Coroutine DialogueWatcher::ContinueAfterDelay() {
    engine::Ref<DialogueWatcher> self(this);
    co_await engine::WaitForSeconds(kContinueDelay);
    if (!self) co_return;
    // Cleared before the returns below, so a continue given up during a pause can be started again
    // by a later press.
    ContinueRoutine = {};
    // The wait may have ended during the delay, as OnDisable clears the flag.
    if (GameManager::IsPaused || !WaitingForContinue) co_return;
    if (ControlsManager* controls = Controls()) {
        controls->SetRightTriggerButtonSprite(false);
        controls->SetLeftTriggerButtonSprite(false);
    }
    // The wait is closed before Continue is called, because Continue may bring the next line at
    // once. That line opens its own wait, which closing afterwards would undo.
    Subscribe(false);
    WaitingForContinue = false;
    if (!CurrentRequest) co_return;
    // A copy, since Continue can lead to a new request or to the tree's end, either of which
    // replaces or clears CurrentRequest while the call is still running.
    const behaviour::SubtitlesRequestInfo request = *CurrentRequest;
    // Stopped before Continue, or the next line of the same speaker would be hidden as soon as it
    // was shown.
    if (request.actor != nullptr) request.actor->StopTalking();
    if (request.Continue) request.Continue();
}

void DialogueWatcher::OnDialogueFinished(behaviour::DialogueTree* tree) {
    if (IntVariable(tree, KindVariableName) != kConversationKind) return;
    CurrentRequest.reset();
    InDialogue = false;
    HudPresets* hud = HudPresets::Find();
    // The HUD goes back according to the action read at the tree's start: 1 passes true, 6 leaves
    // the HUD alone, and 4 also runs the controls' own restoring coroutine.
    switch (ContinueAction) {
    case 1:
        if (hud != nullptr) hud->RestoreAfterDialogue(true);
        break;
    case 6:
        break;
    case 4:
        if (hud != nullptr) hud->RestoreAfterDialogue(false);
        if (ControlsManager* controls = Controls()) StartCoroutine(controls->RestoreControlsAfterRelease());
        break;
    default:
        if (hud != nullptr) hud->RestoreAfterDialogue(false);
        break;
    }
    // Raised last, so listeners find InDialogue already false and the HUD calls made.
    GameEvents::RaiseDialogueFinished();
}

} // namespace gloamwick
