#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Widgets, menus, sockets and child processes all want an application object;
// one lives for the whole test run.
class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argumentCount = 1;
        static char name[] = "wgmouse-tests";
        static char* arguments[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argumentCount, arguments);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

// Registered while the program starts, before GoogleTest's main runs.
[[maybe_unused]] testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
