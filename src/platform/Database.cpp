/*
 * Reads one SQLite table into memory and writes changes back row by row. DatabaseConnection opens
 * the file under its own Qt connection name, lists the user tables, and caches prepared statements
 * and declared column types. DataControl turns its record source text and bound values into a
 * SELECT on one table; Refresh loads every field value and each row's rowid into the Recordset's
 * flat list. The Recordset moves in memory, writes through INSERT, UPDATE and DELETE keyed on
 * rowid, and reads a written row back. Changes are announced through the control's refreshed,
 * currentChanged, rowChanged, rowAppended and rowRemoved signals. Writing a row takes AddNew or
 * Edit, then setField, then Update or CancelUpdate.
 */
#include "platform/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QToolButton>

#include "platform/Vb.h"

namespace platform {

namespace {

// The driver's own message comes first, Qt's text second, and a fixed message when both are blank.
QString errorText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    if (t.isEmpty()) t = QStringLiteral("Unknown database error.");
    return t;
}

// Doubles embedded quotes: a"b becomes "a""b".
QString quoted(const QString& identifier) {
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

const QString kNoCurrent = QStringLiteral("No current record.");
const QString kReadOnly = QStringLiteral("Cannot update. Database or object is read-only.");

}  // namespace

// ---------------------------------------------------------------------------
// Connection

DatabaseConnection::DatabaseConnection(const QString& path, bool readOnly)
    : m_path(path), m_readOnly(readOnly) {
    if (path.isEmpty()) throw DatabaseError(QStringLiteral("No database file is named."));
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    // A counter per process gives each connection object its own Qt connection name, so two
    // controls on the same file never share one.
    static int serial = 0;
    m_connectionName = QStringLiteral("korvane-db-%1").arg(++serial);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    // With BUSY_TIMEOUT, a locked file is waited on for up to 2000 ms before a statement fails.
    m_db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000")
                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    QString failure;
    if (!m_db.open()) {
        failure = errorText(m_db.lastError());
    } else {
        QSqlQuery q(m_db);
        // The open call alone does not show whether the file is a database; reading the schema
        // does.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            // A file another program holds locked is a database all the same.
            const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
            const bool locked = code == 5 || code == 6;  // SQLITE_BUSY, SQLITE_LOCKED
            failure = (locked ? QStringLiteral("'%1' is in use by another program and cannot be read now (%2).")
                              : QStringLiteral("'%1' is not a database file the program can read (%2)."))
                          .arg(QDir::toNativeSeparators(path), errorText(q.lastError()));
        } else {
            while (q.next()) {
                const QString name = q.value(0).toString();
                // Internal sqlite_ tables are left out. The key is lowercase for lookups that
                // ignore case, and the value keeps the stored spelling.
                if (!name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
                    m_tables.insert(name.toLower(), name);
            }
        }
    }
    // The handle is dropped before removeDatabase, which Qt requires once no QSqlDatabase refers
    // to the name.
    if (!failure.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DatabaseError(failure);
    }
}

DatabaseConnection::~DatabaseConnection() {
    // The cached statements go first, as they use the connection being closed.
    m_statements.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString DatabaseConnection::tableName(const QString& name) const { return m_tables.value(name.toLower()); }

QStringList DatabaseConnection::tableNames() const {
    QStringList names = m_tables.values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Statements are cached by their SQL text. Past 64 entries the whole cache is emptied before the
// new one is added, so a returned query stays valid only until a later call empties the cache. A
// failed prepare throws and caches nothing.
QSqlQuery& DatabaseConnection::prepared(const QString& sql) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) return **it;
    auto q = std::make_shared<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) throw DatabaseError(errorText(q->lastError()));
    if (m_statements.size() > 64) m_statements.clear();
    return *m_statements.insert(sql, q).value();
}

const std::vector<QString>& DatabaseConnection::fieldTypes(const QString& table) {
    auto it = m_fieldTypes.find(table);
    if (it != m_fieldTypes.end()) return *it;
    QSqlQuery q(m_db);
    std::vector<QString> types;
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        throw DatabaseError(errorText(q.lastError()));
    while (q.next()) types.push_back(q.value(2).toString().toUpper());
    return *m_fieldTypes.insert(table, types);
}

QString likePattern(const QString& pattern) {
    QString out;
    out.reserve(pattern.size() + 4);
    for (const QChar c : pattern) {
        if (c == u'*') out += u'%';
        else if (c == u'?') out += u'_';
        else if (c == u'%' || c == u'_' || c == u'\\') { out += u'\\'; out += c; }
        else out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Record set

QString Recordset::FieldName(int field) const {
    return field >= 0 && field < FieldCount() ? m_fieldNames[field] : QString();
}

int Recordset::FieldIndex(const QString& name) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Recordset::fieldOrThrow(const QString& name) const {
    const int i = FieldIndex(name);
    if (i < 0) throw DatabaseError(QStringLiteral("Item not found in this collection: %1.").arg(name));
    return i;
}

// Values are stored row after row: with 3 fields, row 2 field 1 is entry 7. Out of range gives an
// invalid QVariant.
QVariant Recordset::value(int row, int field) const {
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount()) return QVariant();
    return m_values[size_t(row) * m_fieldNames.size() + field];
}

// The position is -1 before the first row, after the last and on a just-deleted row.
int Recordset::AbsolutePosition() const {
    if (m_onDeleted || m_pos < 0 || m_pos >= RecordCount()) return -1;
    return m_pos;
}

// An empty set is at both BOF and EOF.
bool Recordset::BOF() const { return RecordCount() == 0 || m_pos < 0; }
bool Recordset::IsEOF() const { return RecordCount() == 0 || m_pos >= RecordCount(); }

void Recordset::MoveFirst() {
    m_onDeleted = false;
    m_pos = RecordCount() ? 0 : -1;
    m_owner->emitCurrent();
}

void Recordset::MoveLast() {
    m_onDeleted = false;
    m_pos = RecordCount() ? RecordCount() - 1 : -1;
    m_owner->emitCurrent();
}

void Recordset::MoveNext() {
    // After Delete, m_pos already indexes the row that followed. With 3 rows and row 2 deleted,
    // m_pos 2 equals the new count of 2, which is EOF.
    if (m_onDeleted) {
        m_onDeleted = false;  // the row after the deleted one took its place
    } else {
        if (IsEOF()) throw DatabaseError(kNoCurrent);
        ++m_pos;
    }
    if (m_pos > RecordCount()) m_pos = RecordCount();
    m_owner->emitCurrent();
}

// Moving back is allowed from a deleted row even at BOF: deleting row 0 and moving back gives -1.
void Recordset::MovePrevious() {
    if (BOF() && !m_onDeleted) throw DatabaseError(kNoCurrent);
    m_onDeleted = false;
    --m_pos;
    if (m_pos < -1) m_pos = -1;
    m_owner->emitCurrent();
}

// Any position inside the rows clears the deleted state.
void Recordset::Move(int row) {
    if (row < 0 || row >= RecordCount()) throw DatabaseError(QStringLiteral("Invalid row number."));
    m_onDeleted = false;
    m_pos = row;
    m_owner->emitCurrent();
}

void Recordset::requireCurrent() const {
    if (AbsolutePosition() < 0) throw DatabaseError(kNoCurrent);
}

QVariant Recordset::Fields(int field) const {
    requireCurrent();
    if (field < 0 || field >= FieldCount())
        throw DatabaseError(QStringLiteral("Item not found in this collection: %1.").arg(field));
    return value(m_pos, field);
}

QVariant Recordset::Fields(const QString& name) const { return Fields(fieldOrThrow(name)); }

// The criterion is translated like a record source tail and run against the table for matching
// rowids. The rows are then scanned in record set order, so the first match in the loaded order
// wins. With no match, NoMatch is set and the position stays where it was, with no signal.
void Recordset::FindFirst(const QString& criterion, const QVariantList& binds) {
    if (m_owner->m_table.isEmpty()) throw DatabaseError(kNoCurrent);
    int placeholders = 0;
    const DataControl::Parsed p = m_owner->translate(criterion, binds, placeholders);
    QSqlQuery& q = m_owner->run(
        QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(quoted(m_owner->m_table), p.sql), p.binds);
    QSet<qint64> hits;
    while (q.next()) hits.insert(q.value(0).toLongLong());
    q.finish();
    for (int row = 0; row < RecordCount(); ++row) {
        if (hits.contains(m_rowids[row])) {
            m_noMatch = false;
            m_onDeleted = false;
            m_pos = row;
            m_owner->emitCurrent();
            return;
        }
    }
    m_noMatch = true;
}

// Every field starts unset; Update inserts only the fields set afterwards.
void Recordset::AddNew() {
    if (m_owner->ReadOnly()) throw DatabaseError(kReadOnly);
    if (m_owner->m_table.isEmpty()) throw DatabaseError(kNoCurrent);
    m_buffer.assign(m_fieldNames.size(), QVariant());
    m_bufferSet.assign(m_fieldNames.size(), false);
    m_editMode = dbEditAdd;
}

// The buffer starts with the current values, but Update writes only the fields setField marks.
void Recordset::Edit() {
    if (m_owner->ReadOnly()) throw DatabaseError(kReadOnly);
    requireCurrent();
    m_buffer.assign(m_fieldNames.size(), QVariant());
    for (int f = 0; f < FieldCount(); ++f) m_buffer[f] = value(m_pos, f);
    m_bufferSet.assign(m_fieldNames.size(), false);
    m_editMode = dbEditInProgress;
}

void Recordset::setField(int field, const QVariant& v) {
    if (m_editMode == dbEditNone)
        throw DatabaseError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (field < 0 || field >= FieldCount())
        throw DatabaseError(QStringLiteral("Item not found in this collection: %1.").arg(field));
    // The conversion happens here, so a bad number throws at setField rather than at Update.
    m_buffer[field] = storable(field, v);
    m_bufferSet[field] = true;
}

void Recordset::setField(const QString& name, const QVariant& v) { setField(fieldOrThrow(name), v); }

QVariant Recordset::storable(int field, const QVariant& v) const {
    const auto& types = m_owner->connection().fieldTypes(m_owner->m_table);
    const QString type = field < int(types.size()) ? types[field] : QString();
    const bool numeric = type.contains(QStringLiteral("REAL")) || type.contains(QStringLiteral("INT")) ||
                         type.contains(QStringLiteral("NUM")) || type.contains(QStringLiteral("FLOA")) ||
                         type.contains(QStringLiteral("DOUB"));
    if (!v.isValid() || v.isNull()) return QVariant();
    if (!numeric) return v.toString();
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        if (text.trimmed().isEmpty()) return QVariant();
        double d = 0;
        if (!vb::TryCDbl(text, d)) throw DatabaseError(QStringLiteral("Data type conversion error."));
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw DatabaseError(QStringLiteral("Data type conversion error."));
    return d;
}

// The field order of SELECT * matches m_fieldNames, which Refresh takes from SELECT rowid, * minus
// the rowid. A row not found leaves every value null.
void Recordset::readRow(qint64 rowid, std::vector<QVariant>& values) {
    QSqlQuery& q = m_owner->run(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoted(m_owner->m_table)),
                                {rowid});
    values.assign(m_fieldNames.size(), QVariant());
    if (q.next())
        for (int f = 0; f < FieldCount(); ++f) values[f] = q.value(f);
    q.finish();
}

void Recordset::Update() {
    if (m_editMode == dbEditNone)
        throw DatabaseError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // The edit mode is checked first, so an Update without AddNew or Edit reports that even on a
    // read-only control.
    if (m_owner->ReadOnly()) throw DatabaseError(kReadOnly);
    const QString table = quoted(m_owner->m_table);
    QStringList names;
    QVariantList values;
    for (int f = 0; f < FieldCount(); ++f) {
        if (!m_bufferSet[f]) continue;
        names << quoted(m_fieldNames[f]);
        values << m_buffer[f];
    }
    const size_t width = m_fieldNames.size();
    // With no field set, the row gets the table's defaults. The new row is read back, defaults
    // included, and appended at the end whatever the record source's filter or order; the current
    // position stays. If the INSERT throws, the edit mode stays for CancelUpdate.
    if (m_editMode == dbEditAdd) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
        }
        QSqlQuery& q = m_owner->run(sql, values);
        const qint64 rowid = q.lastInsertId().toLongLong();
        q.finish();
        m_editMode = dbEditNone;
        std::vector<QVariant> row;
        readRow(rowid, row);
        m_values.insert(m_values.end(), row.begin(), row.end());
        m_rowids.push_back(rowid);
        emit m_owner->rowAppended(RecordCount() - 1);
        return;
    }
    requireCurrent();
    // An Edit with nothing set runs no UPDATE, but the row is still read back.
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names) sets << n + QStringLiteral(" = ?");
        values << m_rowids[m_pos];
        QSqlQuery& q = m_owner->run(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QStringLiteral(", "))), values);
        q.finish();
    }
    m_editMode = dbEditNone;
    std::vector<QVariant> row;
    readRow(m_rowids[m_pos], row);
    // The re-read row overwrites its slot, which starts at m_pos times the field count.
    std::copy(row.begin(), row.end(), m_values.begin() + ptrdiff_t(size_t(m_pos) * width));
    emit m_owner->rowChanged(m_pos);
}

void Recordset::CancelUpdate() {
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_bufferSet.clear();
}

// After the row is removed from the table and from memory, m_pos indexes the following row. The
// deleted flag makes AbsolutePosition -1 until the next move, and rowRemoved comes before
// currentChanged(-1).
void Recordset::Delete() {
    if (m_owner->ReadOnly()) throw DatabaseError(kReadOnly);
    requireCurrent();
    QSqlQuery& q = m_owner->run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_owner->m_table)),
                                {m_rowids[m_pos]});
    q.finish();
    const size_t width = m_fieldNames.size();
    const auto first = m_values.begin() + ptrdiff_t(size_t(m_pos) * width);
    m_values.erase(first, first + ptrdiff_t(width));
    m_rowids.erase(m_rowids.begin() + m_pos);
    m_onDeleted = true;
    m_editMode = dbEditNone;
    emit m_owner->rowRemoved(m_pos);
    m_owner->emitCurrent();
}

void Recordset::clear() {
    m_fieldNames.clear();
    m_values.clear();
    m_rowids.clear();
    m_pos = -1;
    m_onDeleted = false;
    m_noMatch = false;
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_bufferSet.clear();
}

// ---------------------------------------------------------------------------
// Data control

DataControl::DataControl(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Each button's action runs with DatabaseError caught, so a failed move leaves the control as
    // it was.
    auto button = [this, layout](const QString& text, auto action) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        // Each button is as wide as its text plus 8 pixels.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(text) + 8);
        connect(b, &QToolButton::clicked, this, [this, action] {
            try {
                action(m_recordset);
            } catch (const DatabaseError&) {
                // Moving past either end of the rows does nothing.
            }
        });
        layout->addWidget(b);
        return b;
    };
    m_first = button(QStringLiteral("|<"), [](Recordset& r) { r.MoveFirst(); });
    // These move only from a current row that is not already the first (or the last).
    m_previous = button(QStringLiteral("<"), [](Recordset& r) {
        if (r.AbsolutePosition() > 0) r.MovePrevious();
    });
    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_caption, 1);
    m_next = button(QStringLiteral(">"), [](Recordset& r) {
        if (r.AbsolutePosition() >= 0 && r.AbsolutePosition() < r.RecordCount() - 1) r.MoveNext();
    });
    m_last = button(QStringLiteral(">|"), [](Recordset& r) { r.MoveLast(); });
}

// close clears the record set before the connection goes.
DataControl::~DataControl() { close(); }

void DataControl::setDatabaseName(const QString& path) { m_databaseName = path; }

void DataControl::setRecordSource(const QString& text, const QVariantList& binds) {
    m_recordSource = text;
    m_binds = binds;
}

void DataControl::setReadOnly(bool on) {
    if (m_readOnly == on) return;
    m_readOnly = on;
    // Turning read-only on drops a pending edit. connection() sees the changed mode and reopens
    // the file on its next use.
    if (on) m_recordset.CancelUpdate();
    emit readOnlyChanged(on);
}

QString DataControl::Caption() const { return m_caption->text(); }
void DataControl::setCaption(const QString& text) { m_caption->setText(text); }

void DataControl::close() {
    m_recordset.clear();
    m_table.clear();
    m_connection.reset();
}

DatabaseConnection& DataControl::connection() {
    // The connection is reopened when the file or the mode differs. The old one is closed before
    // the new one opens; if opening throws, m_connection stays empty and the next call tries
    // again.
    if (!m_connection || m_connection->path() != m_databaseName || m_connection->readOnly() != m_readOnly) {
        m_connection.reset();
        m_connection = std::make_unique<DatabaseConnection>(m_databaseName, m_readOnly);
    }
    return *m_connection;
}

// Walks the text one character at a time. Quoted text ('...', "..." or [...]) is copied as it
// stands, with a doubled ' or " inside, and an unclosed one throws. A ? outside quotes is a
// placeholder: after LIKE it gets ESCAPE '\' and its value goes through likePattern. "Name LIKE ?
// AND Id = ?" with "A*" and 5 gives "Name LIKE ? ESCAPE '\'  AND Id = ? " with "A%" and 5. A ;
// throws.
DataControl::Parsed DataControl::translate(const QString& tail, const QVariantList& binds, int& placeholders) const {
    Parsed p;
    QString& out = p.sql;
    out.reserve(tail.size() + 16);
    std::vector<bool> likeAt;
    bool afterLike = false;
    const qsizetype n = tail.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = tail[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) throw DatabaseError(QStringLiteral("Syntax error in the record source: %1 is not closed.").arg(c));
                if (tail[j] == close) {
                    if (close != u']' && j + 1 < n && tail[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += tail.mid(i, j + 1 - i);
            i = j + 1;
            afterLike = false;
        } else if (c == u'?') {
            // (Qt's statement preparation misreads a placeholder followed
            // directly by a word, so a blank always follows it.)
            out += afterLike ? QStringLiteral("? ESCAPE '\\' ") : QStringLiteral("? ");
            likeAt.push_back(afterLike);
            afterLike = false;
            ++i;
        } else if (c == u';') {
            throw DatabaseError(QStringLiteral("Characters found after end of SQL statement."));
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (tail[j].isLetterOrNumber() || tail[j] == u'_')) ++j;
            const QString word = tail.mid(i, j - i);
            // Blanks keep the LIKE state; any other character or word ends it.
            afterLike = word.compare(QStringLiteral("like"), Qt::CaseInsensitive) == 0;
            out += word;
            i = j;
        } else {
            if (!c.isSpace()) afterLike = false;
            out += c;
            ++i;
        }
    }
    placeholders = int(likeAt.size());
    // The placeholders and the given values must match in number.
    if (placeholders != binds.size())
        throw DatabaseError(QStringLiteral("The record source has %1 value(s) to fill and %2 were given.")
                                .arg(placeholders)
                                .arg(binds.size()));
    for (int i = 0; i < placeholders; ++i)
        p.binds << (likeAt[i] ? QVariant(likePattern(binds[i].toString())) : binds[i]);
    return p;
}

// Values are bound by position on the cached statement for this text. The returned query must be
// read and finished before the same text runs again, as it is the same object. A failed exec is
// finished before the throw.
QSqlQuery& DataControl::run(const QString& sql, const QVariantList& binds) {
    QSqlQuery& q = connection().prepared(sql);
    for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds[i]);
    if (!q.exec()) {
        const QString text = errorText(q.lastError());
        q.finish();
        throw DatabaseError(text);
    }
    return q;
}

// Accepts "SELECT * FROM" followed by a table name (plain, [bracketed] or "quoted") and an
// optional tail such as WHERE or ORDER BY, or a bare table name alone. Only one name capture is
// non-empty, so joining them gives the name.
void DataControl::Refresh() {
    m_recordset.clear();
    m_table.clear();
    try {
        static const QRegularExpression select(
            QStringLiteral(R"re(^\s*SELECT\s+\*\s+FROM\s*(?:\[([^\]]*)\]|"([^"]*)"|([A-Za-z_][A-Za-z0-9_]*))(.*)$)re"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression bare(
            QStringLiteral(R"(^\s*(?:\[([^\]]*)\]|([A-Za-z_][A-Za-z0-9_]*))\s*$)"));
        QString name, tail;
        if (const auto m = select.match(m_recordSource); m.hasMatch()) {
            name = m.captured(1) + m.captured(2) + m.captured(3);
            tail = m.captured(4);
        } else if (const auto b = bare.match(m_recordSource); b.hasMatch()) {
            name = b.captured(1) + b.captured(2);
        } else {
            throw DatabaseError(QStringLiteral("The record source is not a select text on one table: %1")
                                    .arg(m_recordSource));
        }
        DatabaseConnection& conn = connection();
        const QString table = conn.tableName(name);
        if (table.isEmpty())
            throw DatabaseError(QStringLiteral("The database has no table '%1'.").arg(name));
        int placeholders = 0;
        const Parsed p = translate(tail, m_binds, placeholders);
        // The tail is appended as it stands after the table, so its own leading blank separates
        // the two.
        QSqlQuery& q = run(QStringLiteral("SELECT rowid, * FROM %1").arg(quoted(table)) + p.sql, p.binds);
        const QSqlRecord rec = q.record();
        // Column 0 is the rowid, so a table with fields A and B gives 3 columns and a width of 2.
        const int width = rec.count() - 1;
        for (int f = 0; f < width; ++f) m_recordset.m_fieldNames << rec.fieldName(f + 1);
        while (q.next()) {
            m_recordset.m_rowids.push_back(q.value(0).toLongLong());
            for (int f = 1; f <= width; ++f) m_recordset.m_values.push_back(q.value(f));
        }
        // An error met while stepping through the rows only shows after the loop.
        const QSqlError late = q.lastError();
        q.finish();
        if (late.isValid()) throw DatabaseError(errorText(late));
        m_table = table;
        m_recordset.m_pos = m_recordset.RecordCount() ? 0 : -1;
    } catch (...) {
        m_recordset.clear();
        m_table.clear();
        emit refreshed();
        emitCurrent();
        throw;
    }
    emit refreshed();
    emitCurrent();
}

void DataControl::emitCurrent() { emit currentChanged(m_recordset.AbsolutePosition()); }

}  // namespace platform
