/*
 * Exposes each SurfaceWidget and the controls drawn on it to Qt's accessibility layer. A factory,
 * installed once, gives Qt a SurfaceAccessibleWidget panel for every surface widget. The panel
 * creates a ControlAccessible for a control index the first time that child is asked for,
 * registers it with QAccessible and keeps its id, so later queries return the same object; the
 * panel deletes them when it goes. Each control interface keeps only its surface and index and
 * asks SurfaceControls::Describe afresh on every query. The announce functions find a control
 * through the panel and post focus, state, value and name events for it.
 */
#include "platform/ui/surface_accessible.h"

#include "platform/ui/surface_widget.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

namespace wgmouse {
namespace {

// The return after the switch is reached only for a value outside ControlRole, which then reads as
// a button.
QAccessible::Role ToolkitRole(ControlRole role) {
    switch (role) {
    case ControlRole::PushButton:
        return QAccessible::Button;
    case ControlRole::CheckBox:
        return QAccessible::CheckBox;
    case ControlRole::RadioButton:
        return QAccessible::RadioButton;
    case ControlRole::PageTab:
        return QAccessible::PageTab;
    case ControlRole::Slider:
        return QAccessible::Slider;
    case ControlRole::SpinButton:
        return QAccessible::SpinBox;
    case ControlRole::ProgressBar:
        return QAccessible::ProgressBar;
    case ControlRole::StaticText:
        return QAccessible::StaticText;
    case ControlRole::Image:
        return QAccessible::Graphic;
    }
    return QAccessible::Button;
}

// One control of a surface; it lives as long as the surface's interface.
class ControlAccessible final : public QAccessibleInterface,
                                public QAccessibleActionInterface,
                                public QAccessibleValueInterface {
public:
    // surface_ is a QPointer, so it turns null when the widget is destroyed, and every query
    // checks isValid before touching it.
    ControlAccessible(SurfaceWidget* surface, int index) : surface_(surface), index_(index) {}

    // A control becomes invalid as soon as the surface goes, its controls are detached or the
    // count drops to its index or below; its interface is not deleted then, it just reports
    // nothing.
    bool isValid() const override {
        return surface_ != nullptr && surface_->controls() != nullptr &&
               index_ < surface_->controls()->ControlCount();
    }
    // A control has no QObject of its own; its window is the top-level window of the surface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return surface_ != nullptr ? surface_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return surface_ != nullptr ? QAccessible::queryAccessibleInterface(surface_.data())
                                   : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // Only Name and Value are given: a value of 42 reads as "42", and a control without a value
    // has empty value text.
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) {
            return {};
        }
        const ControlDescription control = Describe();
        switch (kind) {
        case QAccessible::Name:
            return control.name;
        case QAccessible::Value:
            return control.hasValue ? QString::number(control.value) : QString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // The control's rect, in surface pixels, is moved to global coordinates by the surface's
    // origin; for example a control at (10, 20) on a surface whose top-left is at (300, 400) on
    // the screen reports (310, 420) with the same size.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const Rect area = Describe().rect;
        return QRect(surface_->mapToGlobal(QPoint(area.left, area.top)),
                     QSize(area.width(), area.height()));
    }
    QAccessible::Role role() const override {
        return isValid() ? ToolkitRole(Describe().role) : QAccessible::NoRole;
    }
    // A control reads as not showing when it is hidden, when the surface is hidden, or when the
    // surface is not keyboard reachable. It reads as focused only while the surface itself holds
    // the Qt focus. A page tab also reports its checked state as selected.
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const ControlDescription control = Describe();
        state.invisible =
            !control.visible || !surface_->isVisible() || !surface_->keyboardReachable();
        state.offscreen = state.invisible;
        state.disabled = !control.enabled;
        state.focusable = control.focusable;
        state.focused = control.focused && surface_->hasFocus();
        state.checkable = control.checkable;
        state.checked = control.checked;
        if (control.role == ControlRole::PageTab) {
            state.selectable = true;
            state.selected = control.checked;
        }
        return state;
    }

    // The value interface is offered only while the control has a value, so a button exposes no
    // value to a screen reader; the action interface is always offered.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        if (type == QAccessible::ValueInterface && isValid() && Describe().hasValue) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return nullptr;
    }

    // A control that is disabled or not focusable has no actions. Otherwise the role decides:
    // toggle for a check box, increase and decrease for sliders and spin buttons, press for every
    // other role.
    QStringList actionNames() const override {
        if (!isValid()) {
            return {};
        }
        const ControlDescription control = Describe();
        if (!control.enabled || !control.focusable) {
            return {};
        }
        switch (control.role) {
        case ControlRole::CheckBox:
            return {toggleAction()};
        case ControlRole::Slider:
        case ControlRole::SpinButton:
            return {increaseAction(), decreaseAction()};
        default:
            return {pressAction()};
        }
    }
    // Names that actionNames does not list right now are ignored. Toggle and press both reach the
    // controls as Press.
    void doAction(const QString& name) override {
        if (!isValid() || !actionNames().contains(name)) {
            return;
        }
        SurfaceControls& controls = *surface_->controls();
        if (name == increaseAction()) {
            controls.Perform(index_, ControlAction::Increase);
        } else if (name == decreaseAction()) {
            controls.Perform(index_, ControlAction::Decrease);
        } else {
            controls.Perform(index_, ControlAction::Press);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return isValid() ? Describe().value : 0; }
    // QVariant::toInt yields 0 for a value it cannot convert. No range check is made here; any
    // clamping is left to SetValue.
    void setCurrentValue(const QVariant& value) override {
        if (isValid() && Describe().enabled) {
            surface_->controls()->SetValue(index_, value.toInt());
        }
    }
    QVariant maximumValue() const override { return isValid() ? Describe().maximum : 0; }
    QVariant minimumValue() const override { return isValid() ? Describe().minimum : 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // Callers must check isValid first, because this dereferences the controls pointer.
    ControlDescription Describe() const { return surface_->controls()->Describe(index_); }

    QPointer<SurfaceWidget> surface_;
    int index_;
};

// The surface: a panel whose children are its controls.
class SurfaceAccessibleWidget final : public QAccessibleWidget {
public:
    // The Pane role makes the surface read as a container for its controls.
    explicit SurfaceAccessibleWidget(SurfaceWidget* surface)
        : QAccessibleWidget(surface, QAccessible::Pane), surface_(surface) {}
    // A zero id marks a slot whose control interface was never created.
    ~SurfaceAccessibleWidget() override {
        for (const QAccessible::Id id : childIds_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override {
        SurfaceControls* controls = surface_->controls();
        return controls != nullptr ? controls->ControlCount() : 0;
    }
    // Interfaces are made on demand, and the id vector is padded with zeros. Asking first for
    // child 3 grows it to four slots, with slots 0 to 2 still empty.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (std::size_t(index) >= childIds_.size()) {
            childIds_.resize(std::size_t(index) + 1, 0);
        }
        QAccessible::Id& id = childIds_[std::size_t(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new ControlAccessible(surface_, index));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Ids are searched linearly, so a control that was never created through child returns -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (std::size_t index = 0; index < childIds_.size(); ++index) {
            if (childIds_[index] == id) {
                return int(index);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = surface_->mapFromGlobal(QPoint(x, y));
        SurfaceControls* controls = surface_->controls();
        // The last drawn control wins where controls overlap.
        for (int index = childCount() - 1; index >= 0; --index) {
            const ControlDescription control = controls->Describe(index);
            if (control.visible && control.rect.contains(Point{local.x(), local.y()})) {
                return child(index);
            }
        }
        return nullptr;
    }
    // The first control that calls itself focused is reported, but only while the widget holds the
    // focus.
    QAccessibleInterface* focusChild() const override {
        SurfaceControls* controls = surface_->controls();
        if (controls == nullptr || !surface_->hasFocus()) {
            return nullptr;
        }
        for (int index = 0; index < childCount(); ++index) {
            if (controls->Describe(index).focused) {
                return child(index);
            }
        }
        return nullptr;
    }
    // A surface that Tab cannot reach reads as invisible and offscreen, matching what its controls
    // report.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!surface_->keyboardReachable()) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

private:
    SurfaceWidget* surface_;
    mutable std::vector<QAccessible::Id> childIds_;
};

// SurfaceWidget has no Q_OBJECT macro, so Qt names its class QWidget. The dynamic_cast then picks
// surfaces out from plain widgets.
QAccessibleInterface* SurfaceAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget")) {
        return nullptr;
    }
    if (auto* surface = dynamic_cast<SurfaceWidget*>(object)) {
        return new SurfaceAccessibleWidget(surface);
    }
    return nullptr;
}

// Returns null when no assistive technology is listening, so no interfaces are built for nobody.
QAccessibleInterface* ControlInterface(SurfaceWidget& surface, int index) {
    if (!QAccessible::isActive() || index < 0) {
        return nullptr;
    }
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&surface);
    return panel != nullptr ? panel->child(index) : nullptr;
}

} // namespace

// The function-local static runs the installation only on the first call, and its initialisation
// is thread-safe.
void InstallSurfaceAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(SurfaceAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceControlFocus(SurfaceWidget& surface, int index) {
    if (QAccessibleInterface* control = ControlInterface(surface, index)) {
        QAccessibleEvent event(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// Qt is told the checked state may have changed. A value event follows only for controls with a
// value, and then a name event, since the name comes from Describe and can change too.
void AnnounceControlChange(SurfaceWidget& surface, int index) {
    QAccessibleInterface* control = ControlInterface(surface, index);
    if (control == nullptr) {
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent stateEvent(control, changed);
    QAccessible::updateAccessibility(&stateEvent);
    if (control->valueInterface() != nullptr) {
        QAccessibleValueChangeEvent valueEvent(control, control->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&valueEvent);
    }
    QAccessibleEvent nameEvent(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameEvent);
}

} // namespace wgmouse
