#include "TLazyTab.h"

void TLazyTab::EnsureBuilt()
{
    if (!m_built && !m_building) {
        m_building = true;
        BuildControls();
        m_built = true;
        m_building = false;
    }
    if (m_built)
        RunKeptCalls();
}

bool TLazyTab::DeferUntilBuilt(int kind, std::function<void()> call)
{
    if (m_built) {
        RunKeptCalls(); // any left by a call that failed come first
        return false;
    }
    m_kept.removeIf([kind](const auto &kept) { return kept.first == kind; });
    m_kept.append({kind, std::move(call)});
    return true;
}

void TLazyTab::RunKeptCalls()
{
    // One at a time off the front: a call that throws leaves the others for later.
    while (!m_kept.isEmpty()) {
        const std::function<void()> call = m_kept.takeFirst().second;
        call();
    }
}

void TLazyTab::setVisible(bool visible)
{
    if (visible)
        EnsureBuilt();
    QWidget::setVisible(visible);
}
