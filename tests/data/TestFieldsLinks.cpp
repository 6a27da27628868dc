// Fields: typed getters that never raise, setters with their conversions and limits. Links:
// auto-edit, pending input handed in before a post, and silence while things are destroyed.

#include "LabelFixture.h"
#include "data/TDataLink.h"
#include "runtime/Exceptions.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A control's link whose pending input is a height; raises EAbort when told to.
class HeightInput : public TFieldDataLink {
public:
    double pending = 0;
    bool refuse = false;
    int updates = 0;
    QStringList* log = nullptr;

    // Needs a field, so the table must be open. The call is counted before the refusal, so an
    // aborted hand-over counts too.
    void UpdateData() override {
        ++updates;
        if (refuse)
            throw EAbort();
        Field()->setAsFloat(pending);
    }
    // Logs in addition to the base class's handling, whereas DataSetChanged below replaces it with
    // logging alone.
    void ActiveChanged() override {
        TFieldDataLink::ActiveChanged();
        if (log)
            *log << QStringLiteral("active");
    }
    void DataSetChanged() override {
        if (log)
            *log << QStringLiteral("dataset");
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Each test builds its own LabelFixture, so no records carry over from one to the
// next.
class TestFieldsLinks : public QObject {
    Q_OBJECT
private slots:
    void getters_data();
    void getters();
    void setters_data();
    void setters();
    void autoEdit_data();
    void autoEdit();
    void pendingInputBeforePost();
    void abortedInputStopsPost();
    void insertPostsPendingInput();
    void fieldLinkFollowsOpenAndClose();
    void silentWhileDestroyed();
};

void TestFieldsLinks::getters_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("truth");
    QTest::addColumn<bool>("null");
    for (const char* situation : {"closed", "empty", "null values"}) {
        for (const char* field : {"Label Name", "Height", "Across", "Continuous Feed"}) {
            // The "null values" record is stored with a name and nothing else, so its name is the
            // one field that is not null.
            if (QByteArray(situation) == "null values" && QByteArray(field) == "Label Name")
                continue;
            QTest::newRow(QByteArray(situation).append(' ').append(field).constData())
                << situation << field << "" << 0.0 << false << true;
        }
    }
    // Rows made here expect a value that is not null; the loop above expects null, empty text, 0
    // and false from the same getters.
    const auto stored = [](const char* name, const char* field, const char* text, double number,
                           bool truth) {
        QTest::newRow(name) << "stored" << field << text << number << truth << false;
    };
    // The number and truth of this row are placeholders: getters() does not ask a string field for
    // them.
    stored("name", "Label Name", "Alpha", 0.0, false);
    stored("float", "Height", "1.5", 1.5, true);
    stored("integer", "Across", "2", 2.0, true);
    stored("Boolean", "Continuous Feed", "True", 1.0, true);
}

void TestFieldsLinks::getters() {
    QFETCH(QString, situation);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(bool, truth);
    QFETCH(bool, null);

    // For "null values" the table starts empty too, and the second connection then adds a record
    // that leaves the columns after the name null.
    LabelFixture f(situation == "stored" ? QStringList{"Alpha"} : QStringList());
    if (situation == "null values")
        QCOMPARE(f.OtherExec("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Alpha')"), 0);
    // Fields exist before the table is opened, so the "closed" rows can read them without a
    // current record.
    if (situation != "closed")
        f.table.Open();
    const TField* value = f.table.FieldByName(field);
    QCOMPARE(value->IsNull(), null);
    QCOMPARE(value->AsString(), text);
    if (value->DataType() != TFieldType::ftString) {
        QCOMPARE(value->AsFloat(), number);
        // A stored 1.5 must read as 2: the integer getter rounds, where cutting off the fraction
        // would give 1.
        QCOMPARE(value->AsInteger(), qRound(number));
        QCOMPARE(value->AsBoolean(), truth);
    }
    QCOMPARE(value->Value().isNull(), null);
}

void TestFieldsLinks::setters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("write"); // how: "text:...", "integer:N", "bool:0|1", "clear"
    QTest::addColumn<QString>("text");  // AsString after the write, or the error raised
    QTest::addColumn<int>("type");      // the type of Value(), or 0 for a null
    const auto row = [](const char* name, const char* field, const QString& write,
                        const QString& text,
                        int type) { QTest::newRow(name) << field << write << text << type; };
    const QString forty(40, 'x');
    // 45 characters go in, 40 x and 5 y, and the first 40 stay.
    row("name cut to its size", "Label Name", "text:" + forty + "yyyyy", forty,
        int(QMetaType::QString));
    row("empty name is null", "Label Name", "text:", "", 0);
    row("Boolean True", "Continuous Feed", "text:True", "True", int(QMetaType::Bool));
    row("Boolean False", "Continuous Feed", "text:False", "False", int(QMetaType::Bool));
    // The type is not looked at in rows that expect an error, since the test returns once the
    // error is checked.
    row("Boolean other text", "Continuous Feed", "text:Yes", "'Yes' is not a valid boolean value",
        0);
    row("Boolean setter", "Continuous Feed", "bool:0", "False", int(QMetaType::Bool));
    // The value takes the field's type, not the setter's: an integer 0 comes back as a double that
    // prints "0".
    row("integer into a float", "Height", "integer:0", "0", int(QMetaType::Double));
    row("integer", "Across", "integer:-7", "-7", int(QMetaType::Int));
    row("integer text", "Across", "text:x1", "'x1' is not a valid integer value", 0);
    row("clear", "Height", "clear", "", 0);
}

// Writes into a newly inserted record, where the fields start out null. A row that expects an
// error needs no flag: if the setter does not raise, the field's text is compared with the error
// message and the test fails.
void TestFieldsLinks::setters() {
    QFETCH(QString, field);
    QFETCH(QString, write);
    QFETCH(QString, text);
    QFETCH(int, type);

    LabelFixture f;
    f.table.Open();
    f.table.Insert();
    TField* target = f.table.FieldByName(field);
    // Takes what follows the first colon, so "integer:-7" gives "-7" and "text:" gives an empty
    // string. "clear" has no colon and does not use it.
    const QString argument = write.section(':', 1);
    try {
        if (write.startsWith("text:"))
            target->setAsString(argument);
        else if (write.startsWith("integer:"))
            target->setAsInteger(argument.toInt());
        else if (write.startsWith("bool:"))
            target->setAsBoolean(argument == "1");
        else
            target->Clear();
    } catch (const EConvertError& error) {
        QCOMPARE(error.Message(), text);
        // A failed conversion must leave the field as it was, here null.
        QVERIFY(target->IsNull());
        return;
    }
    QCOMPARE(target->AsString(), text);
    // A null field gives a QVariant without a type, which the tables write as 0.
    QCOMPARE(target->Value().typeId(), type == 0 ? QMetaType::UnknownType : type);
    // The record gets a name unless the name is what is tested, because a write here would replace
    // the value under test.
    if (target != f.name)
        f.name->setAsString("Stored");
    f.table.Post();
    // Read again after the post, which must not alter the value.
    QCOMPARE(target->AsString(), text);
}

void TestFieldsLinks::autoEdit_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<TDataSetState>("state");
    QTest::newRow("browse") << "browse" << true << TDataSetState::dsEdit;
    // With no record to edit, the same request starts a new one, so the state is dsInsert and not
    // dsEdit.
    QTest::newRow("no record") << "empty" << true << TDataSetState::dsInsert;
    QTest::newRow("closed") << "closed" << false << TDataSetState::dsInactive;
    QTest::newRow("auto-edit off") << "auto-edit off" << false << TDataSetState::dsBrowse;
    QTest::newRow("source disabled") << "disabled" << false << TDataSetState::dsBrowse;
}

// The switches on the source are set before the link is attached, and the link then makes a single
// request to edit.
void TestFieldsLinks::autoEdit() {
    QFETCH(QString, situation);
    QFETCH(bool, editing);
    QFETCH(TDataSetState, state);

    LabelFixture f(situation == "empty" ? QStringList() : QStringList{"Alpha"});
    if (situation != "closed")
        f.table.Open();
    f.source.setAutoEdit(situation != "auto-edit off");
    f.source.setEnabled(situation != "disabled");
    TDataLink link;
    link.setDataSource(&f.source);
    // The answer and the state are checked together: a refused request must also leave the table's
    // state alone.
    QCOMPARE(link.Edit(), editing);
    QCOMPARE(f.table.State(), state);
}

// Two links share the field Height, and Post must ask just the one marked as modified. The other
// still holds 0, which would go into the same field if it were asked as well.
void TestFieldsLinks::pendingInputBeforePost() {
    LabelFixture f({"Alpha"});
    HeightInput modified;
    HeightInput untouched;
    for (HeightInput* input : {&modified, &untouched}) {
        input->setFieldName("Height");
        input->setDataSource(&f.source);
    }
    f.table.Open();
    QVERIFY(modified.Edit());
    modified.pending = 6.5;
    // This sets the mark alone; 6.5 reaches the field when Post calls UpdateData.
    modified.Modified();
    f.table.Post();
    QCOMPARE(modified.updates, 1);
    QCOMPARE(untouched.updates, 0);
    QVERIFY(!modified.IsModified());
    QCOMPARE(f.height->AsFloat(), 6.5);
    // Reopening makes the second check read the stored record and not the one held since the post.
    f.table.Close();
    f.table.Open();
    QCOMPARE(f.height->AsFloat(), 6.5);
}

// Across is written straight to the field while the Height input refuses. The EAbort must leave
// Post before anything is stored, with the edit, the link's mark and the 9 in Across all still
// there for the user to go on with.
void TestFieldsLinks::abortedInputStopsPost() {
    LabelFixture f({"Alpha"});
    HeightInput input;
    input.setFieldName("Height");
    input.setDataSource(&f.source);
    f.table.Open();
    f.table.Edit();
    f.across->setAsInteger(9);
    input.refuse = true;
    input.Modified();
    QVERIFY_THROWS_EXCEPTION(EAbort, f.table.Post());
    QCOMPARE(f.table.State(), TDataSetState::dsEdit);
    QVERIFY(input.IsModified());
    QCOMPARE(f.across->AsInteger(), 9);
    // Cancel brings back the stored 2, which shows that the 9 was not posted.
    f.table.Cancel();
    QCOMPARE(f.across->AsInteger(), 2);
}

// Insert during an edit has to settle that edit first, and it must collect pending input before it
// decides whether there is anything to post.
void TestFieldsLinks::insertPostsPendingInput() {
    LabelFixture f({"Alpha"});
    HeightInput input;
    input.setFieldName("Height");
    input.setDataSource(&f.source);
    f.table.Open();
    f.table.Edit();
    // No field has been set yet, so the input marked below is the sole reason to post.
    QVERIFY(!f.table.Modified());
    input.pending = 8.25;
    input.Modified();
    f.table.Insert(); // the input makes the edit changed, so it is posted
    QCOMPARE(f.table.State(), TDataSetState::dsInsert);
    // Drops the new record and returns to Alpha, whose Height of 8.25 shows that the earlier edit
    // was posted.
    f.table.Cancel();
    QCOMPARE(f.height->AsFloat(), 8.25);
}

void TestFieldsLinks::fieldLinkFollowsOpenAndClose() {
    LabelFixture f({"Alpha"});
    QStringList log;
    HeightInput input;
    // Set before the link is connected, so a call made while connecting to the closed table would
    // show up in the log.
    input.log = &log;
    input.setFieldName("Height");
    input.setDataSource(&f.source);
    QCOMPARE(input.Field(), nullptr);
    f.table.Open();
    QCOMPARE(input.Field(), f.height);
    input.Modified();
    // A move that goes nowhere must not throw away what the user has typed; closing the table
    // below does clear the mark.
    f.table.Next(); // only one record: nothing moves
    QVERIFY(input.IsModified());
    f.table.Close();
    QCOMPARE(input.Field(), nullptr);
    QVERIFY(!input.IsModified());
    // One pair comes from Open and one from Close, with "active" ahead of "dataset" both times.
    // Next adds nothing.
    QCOMPARE(log, QStringList({"active", "dataset", "active", "dataset"}));
}

// Destroys first the source and then the table, each in the middle of an edit, when a state change
// would be due. Whatever outlives it must get no call and must hold a null pointer afterwards.
void TestFieldsLinks::silentWhileDestroyed() {
    LabelFixture f({"Alpha"});
    QStringList log;
    HeightInput input;
    input.log = &log;
    auto source = std::make_unique<TDataSource>();
    source->setDataSet(&f.table);
    input.setDataSource(source.get());
    f.table.Open();
    f.table.Edit();
    QSignalSpy fromSource(source.get(), &TDataSource::OnStateChange);
    // Open and Edit have already written to the log; from here on it must stay empty.
    log.clear();
    source.reset();
    // The table outlives its source, so this close must not reach the destroyed source or the link
    // behind it.
    f.table.Close();
    QCOMPARE(fromSource.count(), 0);
    QCOMPARE(log, QStringList());
    QCOMPARE(input.DataSource(), nullptr);

    auto table = std::make_unique<TTable>();
    table->setDatabaseName("HLVDB");
    table->setTableName("LABELDEF.DB");
    TDataSource survivor;
    survivor.setDataSet(table.get());
    table->Open();
    // Left in edit so that the destruction has an open change to end.
    table->Edit();
    QSignalSpy fromSurvivor(&survivor, &TDataSource::OnStateChange);
    table.reset();
    QCOMPARE(fromSurvivor.count(), 0);
    QCOMPARE(survivor.DataSet(), nullptr);
}

QTEST_GUILESS_MAIN(TestFieldsLinks)
#include "TestFieldsLinks.moc"
