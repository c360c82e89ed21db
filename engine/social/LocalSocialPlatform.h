#pragma once
#include "engine/social/ISocialPlatform.h"
#include "engine/social/SocialState.h"
#include "engine/social/SocialStateFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The social platform of a desktop run: the player is signed in one frame after asking, and their
// achievements and scores live in "social.json" in the user data folder, written through before the
// report is answered. There is no system overlay, so the achievements screen and the completion banners
// are logged and counted instead of drawn.
class LocalSocialPlatform final : public ISocialPlatform {
  public:
    static constexpr const char* kStateFileName = "social.json";

    // Over the player's data folder, Application::persistentDataPath().
    LocalSocialPlatform();
    explicit LocalSocialPlatform(const std::filesystem::path& userFolder);
    ~LocalSocialPlatform() override;

    void Authenticate(std::function<void(bool)> callback) override;
    bool authenticated() const override { return authenticated_; }
    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> callback) override;
    void ReportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> callback) override;
    void LoadAchievements(std::function<void(std::vector<Achievement>)> callback) override;
    // Every score kept for the board, oldest first.
    void LoadScores(const std::string& board,
                    std::function<void(std::vector<std::int64_t>)> callback) override;
    void ShowAchievementsUI() override;
    void ShowDefaultAchievementCompletionBanner(bool value) override { banners_ = value; }

    const std::filesystem::path& stateFile() const { return file_.path(); }
    // What the player was shown: how often the achievements screen opened, and the ids whose completion
    // banner appeared, in order.
    int achievementsScreenCount() const { return screenCount_; }
    const std::vector<std::string>& completionBanners() const { return shownBanners_; }

  private:
    void FinishSignIn();
    // Answers on the next frame, unless this platform is gone by then.
    void Answer(std::function<void(bool)> callback, bool success);

    SocialStateFile file_;
    SocialState state_;
    bool authenticated_ = false;
    bool banners_ = false;
    int screenCount_ = 0;
    std::vector<std::string> shownBanners_;
    std::vector<std::function<void(bool)>> signingIn_; // callbacks of the sign-in under way
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
