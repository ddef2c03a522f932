// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblecontrols.h"
#include "clockfixture.h"
#include "systemstart.h"
#include "uiautomationstandin.h"
#include "windowslook.h"

#include <QTest>
#include <uiautomation.h>

using namespace Qt::StringLiterals;

namespace {

// The stand-in's record, looked up in the uiautomationcore.dll this process loads.
struct StandIn
{
    // Loaded by the name Qt loads it by, so from the same place: the program's own folder
    // first.
    template <typename F> static F find(const char *name)
    {
        static const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
        return core ? reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(core, name)))
                    : nullptr;
    }

    uiastandin::RootProvider root = find<uiastandin::RootProvider>(uiastandin::rootProvider);
    uiastandin::NotificationCount count =
        find<uiastandin::NotificationCount>(uiastandin::notificationCount);
    uiastandin::NotificationText text =
        find<uiastandin::NotificationText>(uiastandin::notificationText);
    uiastandin::NotificationProcessingOf processing =
        find<uiastandin::NotificationProcessingOf>(uiastandin::notificationProcessing);
    uiastandin::Forget forget = find<uiastandin::Forget>(uiastandin::forget);

    bool loaded() const { return root && count && text && processing && forget; }

    QStringList notifications() const
    {
        QStringList heard;
        for (int i = 0; i < count(); ++i)
            heard << QString::fromWCharArray(text(i));
        return heard;
    }
};

// One element of the UI Automation tree as a screen reader reads it.
struct Element
{
    int controlType = 0;
    QString name;
    QString description;
    bool enabled = false;
};

QString stringProperty(IRawElementProviderSimple *provider, PROPERTYID property)
{
    VARIANT value;
    VariantInit(&value);
    QString text;
    if (SUCCEEDED(provider->GetPropertyValue(property, &value)) && value.vt == VT_BSTR)
        text = QString::fromWCharArray(value.bstrVal, int(SysStringLen(value.bstrVal)));
    VariantClear(&value);
    return text;
}

int intProperty(IRawElementProviderSimple *provider, PROPERTYID property)
{
    VARIANT value;
    VariantInit(&value);
    int number = 0;
    if (SUCCEEDED(provider->GetPropertyValue(property, &value)) && value.vt == VT_I4)
        number = value.lVal;
    else if (value.vt == VT_BOOL)
        number = value.boolVal == VARIANT_TRUE;
    VariantClear(&value);
    return number;
}

Element elementOf(IRawElementProviderFragment *fragment)
{
    IRawElementProviderSimple *simple = nullptr;
    Element element;
    if (FAILED(fragment->QueryInterface(IID_IRawElementProviderSimple,
                                        reinterpret_cast<void **>(&simple))))
        return element;
    element = {intProperty(simple, UIA_ControlTypePropertyId),
               stringProperty(simple, UIA_NamePropertyId),
               stringProperty(simple, UIA_FullDescriptionPropertyId),
               intProperty(simple, UIA_IsEnabledPropertyId) != 0};
    simple->Release();
    return element;
}

IRawElementProviderFragment *navigate(IRawElementProviderFragment *from,
                                      NavigateDirection direction)
{
    IRawElementProviderFragment *to = nullptr;
    return SUCCEEDED(from->Navigate(direction, &to)) ? to : nullptr;
}

// Every element under the root, depth first, as a screen reader walking the tree finds them.
void collect(IRawElementProviderFragment *parent, QList<Element> &found)
{
    for (IRawElementProviderFragment *child = navigate(parent, NavigateDirection_FirstChild);
         child;) {
        found << elementOf(child);
        collect(child, found);
        IRawElementProviderFragment *next = navigate(child, NavigateDirection_NextSibling);
        child->Release();
        child = next;
    }
}

// UI Automation's control type for each role the window's controls have.
int controlTypeOf(QAccessible::Role role)
{
    return role == QAccessible::Button ? UIA_ButtonControlTypeId : UIA_EditControlTypeId;
}

} // namespace

// The clock as a Windows screen reader meets it through UI Automation: the tree of its
// controls, and the notifications raised as it is played. Windows' own UI Automation core is
// replaced, for this program alone, by a stand-in that records what Qt raises.
class TestUiAutomation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tree();
    void notifications_data();
    void notifications();

private:
    StandIn m_standIn;
    std::unique_ptr<ClockFixture> m_clock;
    HWND m_window = nullptr;
};

void TestUiAutomation::initTestCase()
{
    QVERIFY2(m_standIn.loaded(),
             "the uiautomationcore.dll loaded is not the test's stand-in beside the program");
    systemstart::prepareApplication();
}

void TestUiAutomation::tree()
{
    m_clock = std::make_unique<ClockFixture>();
    fitWindowsFrame(m_clock->window.get());
    m_clock->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_clock->window.get()));
    m_window = reinterpret_cast<HWND>(m_clock->window->winId());
    // A client's first question to a window: its root provider.
    SendMessageW(m_window, WM_GETOBJECT, 0, UiaRootObjectId);
    IRawElementProviderSimple *root = m_standIn.root();
    QVERIFY2(root, "the window handed no root provider to UI Automation");
    IRawElementProviderFragment *fragment = nullptr;
    QVERIFY(SUCCEEDED(root->QueryInterface(IID_IRawElementProviderFragment,
                                           reinterpret_cast<void **>(&fragment))));
    QList<Element> found;
    collect(fragment, found);
    fragment->Release();

    QStringList unexpected;
    for (const Element &element : found)
        unexpected << element.name;
    for (const AccessibleControl &control : accessibleControls) {
        const QString name = control.name.toString();
        const auto match = std::find_if(found.cbegin(), found.cend(),
                                        [&](const Element &e) { return e.name == name; });
        QVERIFY2(match != found.cend(), qPrintable(u"not in the tree: "_s + name));
        QCOMPARE(match->controlType, controlTypeOf(control.role));
        QCOMPARE(match->description, control.description.toString());
        QCOMPARE(match->enabled, control.enabled);
        unexpected.removeOne(name);
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(u"also in the tree: "_s + unexpected.join(u", ")));
}

void TestUiAutomation::notifications_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QStringList>("heard");

    const QString stopped =
        u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: 5 minutos"_s;
    QTest::addRow("cambio-starts-right")
        << u""_s << u"bot2"_s << QStringList{u"En marcha el reloj derecho: 5 minutos"_s};
    QTest::addRow("detener-tells-both") << u"bot2"_s << u"bot3"_s << QStringList{stopped};
    QTest::addRow("stop-while-stopped-is-silent") << u""_s << u"bot3"_s << QStringList{};
}

// Each press that changes what runs is one polite notification with the words Orca speaks on
// Linux; a press that changes nothing is none.
void TestUiAutomation::notifications()
{
    QFETCH(QString, before);
    QFETCH(QString, press);
    QFETCH(QStringList, heard);
    QVERIFY(m_clock);

    m_clock->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_clock->window.get()));
    m_clock->click(u"bot3"_s);
    if (!before.isEmpty())
        m_clock->click(before);
    m_standIn.forget();
    m_clock->click(press);
    QCOMPARE(m_standIn.notifications(), heard);
    for (int i = 0; i < m_standIn.count(); ++i)
        QCOMPARE(m_standIn.processing(i), int(NotificationProcessing_All));
}

QTEST_MAIN(TestUiAutomation)
#include "tst_uiautomation.moc"
