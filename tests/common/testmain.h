#pragma once

// The main of a test that needs a particular application object: the program's own Application, under
// which an error leaving a handler reaches its report, or a plain QApplication. QTEST_MAIN would choose
// the class itself and assume a 96 dpi screen, which changes the font metrics the window tests see.

#include <QtTest>

#define RELUBRA_TEST_MAIN(ApplicationClass, TestClass)                                                       \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        ApplicationClass app(argc, argv);                                                                    \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
