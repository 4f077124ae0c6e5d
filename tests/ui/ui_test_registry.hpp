#pragma once
// Widget test classes and what they share: a window over a temporary working folder whose
// platform records documents and messages instead of showing them.
#include <QObject>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "support/test_support.hpp"
#include "ui/main_window.hpp"
#include "ui/qt_platform.hpp"

namespace amplora::uitest {

inline std::vector<std::function<std::unique_ptr<QObject>()>>& Registry() {
    static std::vector<std::function<std::unique_ptr<QObject>()>> list;
    return list;
}

template <typename Test>
struct Register {
    Register() {
        Registry().push_back([] { return std::make_unique<Test>(); });
    }
};

// A shown main window working in its own temporary folder.
struct Session {
    explicit Session(const std::string& name) : folder(name), platform(false) {
        window =
            std::make_unique<ui::MainWindow>(platform, std::vector<std::filesystem::path>{folder.Path()});
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }
    template <typename T = QWidget>
    T* Find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    testing::TempFolder folder;
    ui::QtPlatform platform;
    std::unique_ptr<ui::MainWindow> window;
};

}  // namespace amplora::uitest

#define AMPLORA_UI_TEST(Class) static const amplora::uitest::Register<Class> register##Class
