/*
 * Checks what a failure leaves behind: reports at the sandbox, nothing at all without its
 * settings, and a marker file after a fatal signal. The marker links two runs, as a dying process
 * writes it and a later start reports it and removes it.
 */
#include "platform/crash/crash_reporter.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "core/worker.h"
#include "support/sandbox.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::HasSubstr;

void LogFailureTwice(TestApp& app) {
    // The two failures are alike, so that a single report for them shows that a repeat isn't sent.
    for (int i = 0; i < 2; ++i) Log::Guard([] { throw std::runtime_error("it broke"); });
    app.TakeErrors();
    app.Step();
}

TEST(CrashReports, ExceptionsAreSentOnceAndAnEarlierCrashAtTheNextStart) {
    Sandbox sandbox;
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    const std::string marker = app.DataFolder() + "/crash";
    // The marker has to be there before the asset is loaded, to stand for a crash of an earlier
    // run.
    WriteFile(marker, "SIGSEGV");
    app.Asset<DataAsset>("crashReports");
    ASSERT_TRUE(app.StepUntil([&] { return !FileExists(marker); }));
    LogFailureTwice(app);
    ASSERT_TRUE(app.StepUntil([] { return !OutsideWork::Any(); }));

    const auto reports = sandbox.CrashReports();
    // Three events make two reports: the old crash, then one for both exceptions.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0].Get("message"), HasSubstr("SIGSEGV"));
    EXPECT_THAT(reports[1].Get("message"), HasSubstr("it broke"));
}

TEST(CrashReports, AreOffWithoutADsn) {
    TestApp app;
    app.Asset<DataAsset>("crashReports");
    LogFailureTwice(app);
    EXPECT_FALSE(OutsideWork::Any());
}

TEST(CrashReportsDeathTest, AFatalSignalLeavesItsNameAndStillEndsTheProcess) {
    const TempFolder folder;
    const auto crash = [&] {
        // Keeps the abort from leaving a core file.
        const rlimit noCoreFile{0, 0};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        const CrashMarker marker(folder / "crash");
        std::abort();
    };
    // The crash happens in a child process, so the file is what the parent can examine afterwards.
    EXPECT_DEATH(crash(), "");
    EXPECT_EQ(ReadText(folder / "crash"), "SIGABRT");
}

}  // namespace
}  // namespace Mirrorling
