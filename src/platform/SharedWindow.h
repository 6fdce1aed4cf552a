// The life cycle of a window the program keeps one of: created on first use
// (and loaded there, unless the window loads itself elsewhere), kept while it
// is open, forgotten when it is unloaded or destroyed, so that the next use
// creates a fresh one.  A window takes it by deriving:
//   class DefCols : public QDialog, public platform::SharedWindow<DefCols> { ... };
// (a private constructor also needs `friend class platform::SharedWindow<DefCols>;`).
#pragma once

#include <QPointer>

namespace platform {

// Whether instance() runs the new window's Form_Load.
enum class LoadOnCreate { No, Yes };

template <class W, LoadOnCreate Load = LoadOnCreate::Yes>
class SharedWindow {
public:
    // The shared window, created (and loaded) on first use; none when its
    // load closed it again.
    static W* instance() {
        if (!s_window) {
            W* w = new W();
            s_window = w;
            if constexpr (Load == LoadOnCreate::Yes) w->Form_Load();
        }
        return s_window.data();
    }
    // The shared window if it exists, else none.
    static W* loaded() { return s_window.data(); }
    // Closes the shared window (if any) and forgets it.
    static void Unload() {
        W* w = s_window.data();
        if (!w) return;
        s_window = nullptr;
        w->close();
    }
    // The shared window shown without waiting and brought to the front.
    static W* Show() {
        W* w = instance();
        if (!w) return nullptr;
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }

protected:
    // A window that closes or is destroyed drops out of the shared slot.
    static void forget(const W* w) {
        if (s_window == w) s_window = nullptr;
    }

private:
    static inline QPointer<W> s_window;
};

}  // namespace platform
