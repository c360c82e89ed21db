#pragma once
#include "engine/social/ISocialPlatform.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A social platform for tests, scripted by the test and recording every request it receives. Sign-in
// answers after a number of frames (one by default), or when the test finishes it; reports are answered
// at once, and fail while nobody is signed in or while the test makes them fail.
class FakeSocialPlatform final : public ISocialPlatform {
  public:
    struct ProgressReport {
        std::string id;
        double percent;
        bool whileSignedIn;
        bool operator==(const ProgressReport&) const = default;
    };
    struct ScoreReport {
        std::int64_t score;
        std::string board;
        bool whileSignedIn;
        bool operator==(const ScoreReport&) const = default;
    };

    FakeSocialPlatform();
    ~FakeSocialPlatform() override;

    // The script.
    void SetSignInResult(bool success) { signInResult_ = success; }
    // 0 answers inside Authenticate.
    void SetSignInDelayFrames(int frames) { signInDelay_ = frames; }
    // Sign-ins wait until FinishSignIn.
    void HoldSignIn() { held_ = true; }
    // Answers every waiting sign-in with `success`.
    void FinishSignIn(bool success);
    // The player signs in or out outside the game (in the system settings); no callback is told.
    void SetAuthenticated(bool value) { authenticated_ = value; }
    void SetReportsFail(bool fail) { reportsFail_ = fail; }
    // The achievements the player already has when the test starts.
    void SetAchievements(const std::vector<Achievement>& achievements);

    // The record.
    int authenticateCalls() const { return authenticateCalls_; }
    bool signInWaiting() const { return !waiting_.empty(); }
    const std::vector<ProgressReport>& progressReports() const { return progress_; }
    const std::vector<ScoreReport>& scoreReports() const { return scores_; }
    int loadCalls() const { return loadCalls_; }
    int achievementsScreenCount() const { return screenCount_; }
    std::optional<bool> completionBanner() const { return banner_; }

    void Authenticate(std::function<void(bool)> callback) override;
    bool authenticated() const override { return authenticated_; }
    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> callback) override;
    void ReportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> callback) override;
    void LoadAchievements(std::function<void(std::vector<Achievement>)> callback) override;
    void ShowAchievementsUI() override { ++screenCount_; }
    void ShowDefaultAchievementCompletionBanner(bool value) override { banner_ = value; }

  private:
    bool signInResult_ = true;
    int signInDelay_ = 1;
    bool held_ = false;
    bool authenticated_ = false;
    bool reportsFail_ = false;
    int authenticateCalls_ = 0;
    int loadCalls_ = 0;
    int screenCount_ = 0;
    std::optional<bool> banner_;
    std::map<std::string, double> achievements_;
    std::vector<ProgressReport> progress_;
    std::vector<ScoreReport> scores_;
    std::vector<std::function<void(bool)>> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
