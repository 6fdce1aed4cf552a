// Answers the Fonts dialog in a test: when a command opens it, the dialog is
// shown, `act` works it with real keys and clicks, and its result is returned.
#pragma once

#include <QDialog>
#include <functional>

#include <gtest/gtest.h>

#include "peakplot/dialogs/Font1.h"
#include "support/TestSupport.h"

namespace testing_support {

inline void onFonts(DialogScript& script, std::function<void(Font1*)> act) {
    script.onModal([act](QDialog* d) {
        auto* f = qobject_cast<Font1*>(d);
        EXPECT_NE(f, nullptr);
        if (!f) return 0;
        f->show();
        act(f);
        f->hide();
        return f->result();
    });
}

}  // namespace testing_support
