#pragma once
// Dialogue trees: actors by name, statements said by an actor, choices, and flow nodes of the game.
// The tree asks the game to show a line or a choice through static events and moves on when the
// game calls back (continue, select an option).
#include "kits/behaviour/Graph.h"

#include "engine/CallbackList.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Transform;
} // namespace engine

namespace behaviour {

class DialogueTree;

// What an actor says: a text, an optional audio clip and a meta text.
struct Statement {
    std::string text;
    std::shared_ptr<engine::AudioClip> audio;
    std::string meta;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("text", text);
        v.Field("audio", audio);
        v.Field("meta", meta);
    }

    // A copy whose bracketed keys ("[Greeting]") are replaced by the texts the game's key resolver
    // gives (every occurrence of a key at its first match). Without a blackboard, or without a
    // resolver, the keys stay.
    Statement LocalizeKeys(const class Blackboard* blackboard) const;
    // The game's lookup of a key's text: nullopt leaves the key; it may throw for a key that names
    // no text (a content error).
    using KeyResolver = std::function<std::optional<std::string>(std::string_view key)>;
    static void SetKeyResolver(KeyResolver resolver);
};

// Who speaks. The game's actor component implements it; names the tree lists but the owner does not
// bind get a plain actor (white, on the owner's object).
class IDialogueActor {
  public:
    virtual ~IDialogueActor() = default;
    // The animator parameters a talk sets: how it talks (float) and whether it talks (bool).
    static constexpr const char* kTalkFloatName = "TalkValue";
    static constexpr const char* kTalkBoolName = "Talking";
    // (Not name()/transform(): the game's actor is also a component, which has those.)
    virtual std::string actorName() const = 0;
    virtual engine::Transform* actorTransform() const = 0;
    virtual engine::Color dialogueColor() const { return engine::Color(1, 1, 1, 1); }
    virtual void StartTalking(int /*anchor*/, float /*talkValue*/) {}
    virtual void StopTalking() {}
};

// The plain actor: white, on the owner's object, talking through the animator found there.
class ProxyDialogueActor final : public IDialogueActor {
  public:
    ProxyDialogueActor(std::string name, engine::Transform* transform);
    std::string actorName() const override { return name_; }
    engine::Transform* actorTransform() const override;
    void StartTalking(int anchor, float talkValue) override;
    void StopTalking() override;

  private:
    std::string name_;
    engine::Ref<engine::Transform> transform_;
};

struct SubtitlesRequestInfo {
    IDialogueActor* actor = nullptr;
    Statement statement;
    // Moves the tree on; only the first call for a line counts, and none after the tree moved on,
    // paused or stopped.
    std::function<void()> Continue;
};

struct MultipleChoiceRequestInfo {
    IDialogueActor* actor = nullptr;
    std::vector<Statement> options;
    // Takes option `index` (0-based); the same rules as Continue.
    std::function<void(int index)> SelectOption;
};

// A node of a dialogue tree. The game's flow nodes derive from it and register with GLOAMWICK_TASK.
class DialogueNode {
  public:
    virtual ~DialogueNode() = default;
    std::string id;
    std::vector<DialogueNode*> next;

    // Entered: Running waits for the game (the node calls tree.Continue or tree.Stop later);
    // Success or Failure goes on along the first connection, or ends the tree when there is none.
    virtual Status Execute(DialogueTree& tree) = 0;
    virtual void VisitFields(engine::FieldVisitor&) {}
    // How many outgoing connections the node takes.
    virtual std::size_t maxNext() const { return 1; }
    virtual void CollectTasks(Graph&) {}
};

class SayNode final : public DialogueNode {
  public:
    std::string actor;
    Statement statement;
    Status Execute(DialogueTree& tree) override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("actor", actor);
        v.Field("statement", statement);
    }
};

class ChoiceNode final : public DialogueNode {
  public:
    struct Option {
        Statement statement;
        std::string next;
        void VisitFields(engine::FieldVisitor& v) {
            v.Field("statement", statement);
            v.Field("next", next);
        }
    };
    std::string actor;
    std::vector<Option> options;
    Status Execute(DialogueTree& tree) override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("actor", actor);
        v.Field("options", options);
    }
    std::size_t maxNext() const override { return static_cast<std::size_t>(-1); }
};

// Ends the dialogue with its status.
class FinishNode final : public DialogueNode {
  public:
    bool success = true;
    Status Execute(DialogueTree& tree) override;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("success", success); }
    std::size_t maxNext() const override { return 0; }
};

class DialogueTree : public Graph {
  public:
    ~DialogueTree() override;

    static engine::CallbackList<DialogueTree*>& OnDialogueStarted();
    static engine::CallbackList<DialogueTree*>& OnDialoguePaused();
    static engine::CallbackList<DialogueTree*>& OnDialogueFinished();
    // Each line comes with the dialogue kind: the int variable KindVariableName() of the tree's
    // blackboard (0 without one).
    static engine::CallbackList<const SubtitlesRequestInfo&, int>& OnSubtitlesRequest();
    static engine::CallbackList<const MultipleChoiceRequestInfo&>& OnMultipleChoiceRequest();
    static const std::string& KindVariableName();
    static void SetKindVariableName(std::string name);

    void SetNodes(std::vector<std::unique_ptr<DialogueNode>> nodes, DialogueNode* start,
                  std::vector<std::string> actors);
    const std::vector<std::string>& actorNames() const { return actorNames_; }
    // The actor of a name: the owner's binding, or a plain actor; nullptr for a name the tree lacks.
    IDialogueActor* ActorOf(std::string_view name) const;
    // The tree's first actor (nullptr without actors).
    IDialogueActor* FirstActor() const;
    DialogueNode* currentNode() const { return isRunning() ? current_ : nullptr; }
    // The kind of this tree's lines (see OnSubtitlesRequest).
    int kind() const;

    // Goes on along connection `index` of the current node (ends the tree past the last one).
    void Continue(int index = 0);
    // A callback for the game that continues along `index` while the tree is still at this step.
    std::function<void(int)> MakeContinuation();

  protected:
    void OnGraphStarted() override;
    void OnGraphStopped() override;
    void OnGraphPaused() override;
    void OnGraphResumed() override;
    void OnGraphAttached() override;

  private:
    void Enter(DialogueNode* node);

    std::vector<std::unique_ptr<DialogueNode>> nodes_;
    std::vector<std::string> actorNames_;
    std::vector<std::unique_ptr<ProxyDialogueActor>> proxies_;
    std::vector<IDialogueActor*> actors_; // by actorNames_ index
    DialogueNode* start_ = nullptr;
    DialogueNode* current_ = nullptr;
    std::shared_ptr<int> step_ = std::make_shared<int>(0); // callbacks hold it weakly
    int entering_ = 0;
};

// A dialogue tree file (.dialogue).
class DialogueTreeAsset : public GraphAsset {
  protected:
    std::unique_ptr<Graph> Build(const engine::AssetFile& file, DeclaredVariables* declared) const override;
};

} // namespace behaviour
