#pragma once

// A tab whose controls are made the first time it is shown: a start pays only for the tab on screen,
// and a tab nobody opens costs nothing.
//
// The window talks to such a tab as to any other (texts, font, refills) from the start. A call that
// arrives before the controls exist is kept, the latest of each kind, and the kept calls run in the
// order of their last arrival as soon as the controls are made. Each call reads the window's state when
// it runs, so the tab comes up exactly as if it had followed every call.

#include <QList>
#include <QWidget>
#include <functional>
#include <utility>

class LazyTab : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    bool isBuilt() const { return m_built; }
    // Makes the controls now, if they do not exist yet, and runs the kept calls.
    void ensureBuilt();
    // The controls are made just before the tab is first shown, so that they show with it.
    void setVisible(bool visible) override;

signals:
    // The controls have just been made and the kept calls run.
    void built();

protected:
    // Makes the tab's controls; runs once.
    virtual void buildControls() = 0;
    // Before the controls exist: keeps `call` as the one call of its kind and returns true, and the
    // caller returns. Afterwards: returns false and the caller goes on at once.
    bool deferUntilBuilt(int kind, std::function<void()> call);

private:
    void runKeptCalls();

    bool m_built = false;
    bool m_building = false;
    QList<std::pair<int, std::function<void()>>> m_kept;
};
