// Runs every widget test class; each file registers its class with AMPLORA_UI_TEST.
#include <QApplication>
#include <QTest>

#include "ui_test_registry.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto& make : amplora::uitest::Registry()) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
