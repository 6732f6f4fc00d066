/*
 * Ends the app with SIGKILL at chosen moments and checks that the next start finds the same
 * account and avatars and no partial files. The parent quits its own app and forks a child, which
 * runs the app on the same data until it dies. The parent then looks at what the child left half
 * written, restarts the app itself and compares the result with what the fixture recorded
 * beforehand.
 */
#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "avatars/cache/model_cache.h"
#include "core/partial_files.h"
#include "platform/preferences/preferences.h"
#include "support/journey.h"

namespace Mirrorling {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// The unused parameter lets this serve as a signal handler too. SIGKILL can't be caught, so no
// destructor, exit handler or buffer flush runs.
void KillSelf(int = 0) {
    kill(getpid(), SIGKILL);
}

/// From now on, the write that takes a file beyond that size is cut off there by SIGKILL.
void DieWhileWriting(rlim_t size) {
    // The default action of SIGXFSZ also ends the process, but with that signal, and
    // RunUntilKilled accepts only SIGKILL. The limit holds for the whole process and its hard
    // value is lowered too, so call this in the child.
    std::signal(SIGXFSZ, KillSelf);
    const rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
}

class Killed : public Journey {
protected:
    Killed() {
        OpenMainScreen();
        accountId = Account().id;
        avatars = ListedAvatars();
    }

    /// Ends this run, and has a child process start the app on the same data and use it until it is killed.
    void RunUntilKilled(const std::function<void()>& use) {
        app.Quit();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            try {
                app.Restart();
                use();
            } catch (const std::exception& failure) {
                fmt::print(stderr, "{}\n", failure.what());
            }
            // Reached when the use returns or throws without a kill. The normal exit status then
            // fails the parent's check, and _exit keeps the child from running exit handlers
            // copied from the parent.
            _exit(EXIT_FAILURE);
        }
        int status = 0;
        ASSERT_EQ(TEMP_FAILURE_RETRY(waitpid(child, &status, 0)), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The app ended with status " << status;
    }

    std::vector<std::string> HalfFiles() const {
        std::vector<std::string> names;
        for (const ContentFile& file : AssetLibrary::ListFolder(app.DataFolder())) {
            if (file.name.find(kPartialMark) != std::string::npos) names.push_back(file.name);
        }
        return names;
    }

    void ExpectASoundStart() {
        RestartToMainScreen();
        EXPECT_EQ(Account().id, accountId);
        EXPECT_EQ(sandbox.Accounts().size(), 1u);
        EXPECT_EQ(ListedAvatars(), avatars);
        EXPECT_EQ(SelectedAvatarId(), Account().avatars.back().id);
        EXPECT_THAT(HalfFiles(), IsEmpty());
    }

    std::string accountId;
    std::vector<std::string> avatars;
};

TEST_F(Killed, WhileAModelDownloadsAndAgainWhileItIsStored) {
    constexpr rlim_t kPartOfAModel = 500'000;
    RemoveTree(Vorn::Avatars::CacheRoot());
    sandbox.Stall(".glb");
    RunUntilKilled([&] {
        Launch();
        if (app.StepUntil([&] { return sandbox.StalledRequests() > 0; })) KillSelf();
    });
    sandbox.ClearFaults();

    // The first child died before a model was stored, so this start has to download again, and
    // dies once a file reaches 500'000 bytes.
    RunUntilKilled([&] {
        DieWhileWriting(kPartOfAModel);
        OpenMainScreen();
    });
    EXPECT_THAT(HalfFiles(), Contains(HasSubstr("Avatars/")));
    ExpectASoundStart();
}

TEST_F(Killed, WhileRecording) {
    constexpr rlim_t kPartOfAVideo = 200'000;
    RunUntilKilled([&] {
        OpenMainScreen();
        ui.Tap("Share");
        app.SetFrameSeconds(0.1);
        ui.Tap("Video");
        DieWhileWriting(kPartOfAVideo);
        app.StepSeconds(30);
    });
    EXPECT_THAT(HalfFiles(), Contains(HasSubstr(".mp4")));
    ExpectASoundStart();
}

TEST_F(Killed, WhileThePreferencesAreWritten) {
    constexpr rlim_t kLongText = 100'000;
    Preferences::Current().SetString("Note", "kept");
    RunUntilKilled([&] {
        Launch();
        // Set after the launch, so that starting up isn't under the limit. The text of 100'000
        // characters can't fit into 50'000 bytes, so its write is cut off and the older value must
        // survive.
        DieWhileWriting(kLongText / 2);
        Preferences::Current().SetString("Note", std::string(kLongText, 'x'));
    });
    EXPECT_EQ(HalfFiles().size(), 1u);
    ExpectASoundStart();
    EXPECT_EQ(Preferences::Current().GetString("Note"), "kept");
}

}  // namespace
}  // namespace Mirrorling
