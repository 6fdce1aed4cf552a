// The scan window's drawn annotations: the tool bar and the menu commands of
// the shared drawing tools (AnnotationTools: Box Draw, Line Draw, Insert
// Text, Undo, the font of new texts), Delete All and Clear XRD.  The objects
// are kept in the plot's data units (two-theta, intensity), so every redraw
// and the printed page put them back where they were drawn.
#include <QAction>
#include <QLabel>
#include <QToolBar>

#include "platform/Desktop.h"
#include "platform/PictureBox.h"
#include "scan/Graph3.h"

using namespace platform;

void Graph3::buildToolbar() {
    Toolbar1 = BuildAnnotationToolbar(centralWidget(), true, m_buttons,
                                      [this](const QString& key) { Toolbar1_ButtonClick(key); });
    m_toolHandlers = {
        {QStringLiteral("Delete All"), [this] { DeleteAll(); }},
        {QStringLiteral("Undo"), [this] { UndoAnnotation(); }},
        {QStringLiteral("Line Draw"), [this] { LineDraw1(); }},
        {QStringLiteral("Box Draw"), [this] { BoxDraw1(); }},
        {QStringLiteral("Insert Text"), [this] { InsertText1(); }},
        {QStringLiteral("Font"), [this] { ChooseAnnotationFont(); }},
    };
    setUndoEnabled(false);
}

QAction* Graph3::toolButton(const QString& key) const { return m_buttons.value(key); }
bool Graph3::hasToolButtonHandler(const QString& key) const { return m_toolHandlers.contains(key); }

void Graph3::Toolbar1_ButtonClick(const QString& key) {
    if (const auto handler = m_toolHandlers.value(key)) handler();
}

void Graph3::toolChosen(const QString& key) { PressToolButton(m_buttons, key); }

void Graph3::setUndoEnabled(bool on) {
    if (QAction* a = menuItem(QStringLiteral("mnuUndo"))) a->setEnabled(on);
}

void Graph3::DeleteAll() {
    Picture1->setMousePointer(vbDefault);
    setUndoEnabled(false);
    QuantCount = 0;
    SelCount = 0;
    LabelCount = 0;
    clearAnnotations();
    ShowOverlays = false;
    OverlayCount = 0;  // the overlay values themselves stay
    Redraw();
    SetMousePointer(vbDefault);
}

void Graph3::mnuClear_Click() {
    SelCount = 0;
    OverlayCount = 0;
    ShowOverlays = false;
    OverlayNames.clear();
    Label8[5]->setText(QStringLiteral("Overlays: ") + OverlayNames);
    for (int j = 1; j <= OverlayCapacity; ++j) {
        OverlayX[size_t(j)].clear();
        OverlayY[size_t(j)].clear();
        OverlayPoints[size_t(j)] = 0;
    }
    DeleteAll();
}
