#include "ui/lazytab.h"

void LazyTab::ensureBuilt()
{
    bool made = false;
    if (!m_built && !m_building) {
        m_building = true;
        buildControls();
        m_built = true;
        m_building = false;
        made = true;
    }
    if (m_built)
        runKeptCalls();
    if (made)
        emit built();
}

bool LazyTab::deferUntilBuilt(int kind, std::function<void()> call)
{
    if (m_built) {
        runKeptCalls(); // any left by a call that failed come first
        return false;
    }
    m_kept.removeIf([kind](const auto &kept) { return kept.first == kind; });
    m_kept.append({kind, std::move(call)});
    return true;
}

void LazyTab::runKeptCalls()
{
    // One at a time off the front: a call that throws leaves the others for later.
    while (!m_kept.isEmpty()) {
        const std::function<void()> call = m_kept.takeFirst().second;
        call();
    }
}

void LazyTab::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}
