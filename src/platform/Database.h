// The reference database layer: an SQLite file reached through QtSql, a data
// control that runs a select text (its record source) and holds the result as
// a record set with a current record, and a grid bound to it (DataGrid.h).
//
// Record sources are select texts on one table:
//   SELECT * FROM <table>[ <condition and order>]
// or the bare table name.  The table is looked up, without regard to case,
// among the tables the file holds; any other table sends no query.  Values
// never stand in the text: each is a `?` placeholder with its value in the
// list of bound values, in order.  `Like ?` takes a pattern with `*` for any
// run of characters and `?` for one character; every other character stands
// for itself, and the match ignores letter case.  Field names in brackets are
// matched without regard to case ([d1] and [D1] are the same field).
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "platform/RuntimeError.h"

#include <memory>
#include <vector>

class QLabel;
class QToolButton;

namespace platform {

// A failure of the database layer (a run-time error with number 3000);
// description() is the text to show.
class DatabaseError : public RuntimeError {
public:
    explicit DatabaseError(const QString& description) : RuntimeError(3000, description) {}
};

// One open SQLite file.
class DatabaseConnection {
public:
    // Opens the file; a missing file, or one that is not a database, throws.
    // A read-only connection never writes to the file.
    DatabaseConnection(const QString& path, bool readOnly);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    QString path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    QSqlDatabase& db() { return m_db; }

    // The stored name of a table, found without regard to case; empty when
    // the file has no such table.
    QString tableName(const QString& name) const;
    QStringList tableNames() const;

    // A prepared statement for the text, kept for the next use of the same text.
    QSqlQuery& prepared(const QString& sql);
    // Declared type of each field of a table ("REAL", "TEXT" ...), upper case.
    const std::vector<QString>& fieldTypes(const QString& table);

private:
    QString m_path;
    QString m_connectionName;
    bool m_readOnly;
    QSqlDatabase m_db;
    QHash<QString, QString> m_tables;  // lower-case name -> stored name
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    QHash<QString, std::vector<QString>> m_fieldTypes;
};

// Translates a pattern in which `*` matches any run of characters and `?`
// one character into an SQL LIKE pattern with `\` as escape character.
QString likePattern(const QString& pattern);

class DataControl;

// The rows of the data control's current record source, with a current
// record.  Rows are numbered from 0 in the order of the record source.
class Recordset {
public:
    explicit Recordset(DataControl* owner) : m_owner(owner) {}

    int RecordCount() const { return int(m_rowids.size()); }
    int FieldCount() const { return int(m_fieldNames.size()); }
    QString FieldName(int field) const;
    // Index of a field by name, without regard to case; -1 when none.
    int FieldIndex(const QString& name) const;
    const QStringList& FieldNames() const { return m_fieldNames; }
    // A value of any row (no move); an invalid QVariant outside the rows.
    QVariant value(int row, int field) const;

    // The current record: its row, or -1 before the first row, after the last
    // one, or after Delete until the next move.
    int AbsolutePosition() const;
    bool BOF() const;
    bool IsEOF() const;
    // Moves.  MoveFirst and MoveLast on no rows leave BOF and EOF set;
    // MoveNext at EOF and MovePrevious at BOF throw "No current record."
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Makes row `row` current (throws outside 0..RecordCount()-1).
    void Move(int row);

    // Fields of the current record (throw "No current record." without one).
    QVariant Fields(int field) const;
    QVariant Fields(const QString& name) const;

    // Makes the first row, in the order shown, that satisfies the criterion
    // current (a condition on the table, with `?` placeholders for `binds`).
    // NoMatch() tells whether none did; the current record then stays.
    void FindFirst(const QString& criterion, const QVariantList& binds = {});
    bool NoMatch() const { return m_noMatch; }

    // Editing (all throw on a read-only data control).  AddNew starts a new
    // record, Edit a change of the current one; setField changes a field of
    // that record; Update stores it (a new record takes the table's default
    // for every field not set, and joins the rows at the end); CancelUpdate
    // drops it.  Delete removes the current record from the table at once.
    enum EditModes { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };
    int EditMode() const { return m_editMode; }
    void AddNew();
    void Edit();
    void setField(int field, const QVariant& value);
    void setField(const QString& name, const QVariant& value);
    void Update();
    void CancelUpdate();
    void Delete();

private:
    friend class DataControl;
    void clear();
    int fieldOrThrow(const QString& name) const;
    void requireCurrent() const;
    QVariant storable(int field, const QVariant& value) const;
    void readRow(qint64 rowid, std::vector<QVariant>& values);

    DataControl* m_owner;
    QStringList m_fieldNames;
    std::vector<QVariant> m_values;  // row-major, FieldCount() per row
    std::vector<qint64> m_rowids;
    int m_pos = -1;                  // -1 BOF, RecordCount() EOF
    bool m_onDeleted = false;
    bool m_noMatch = false;
    int m_editMode = dbEditNone;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_bufferSet;
};

// The data control: the database file, the record source, the read-only
// switch and the record set.  It shows itself as a small navigation bar
// (first, previous, caption, next, last).
class DataControl : public QWidget {
    Q_OBJECT
public:
    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    QString DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& path);

    QString RecordSource() const { return m_recordSource; }
    const QVariantList& RecordSourceValues() const { return m_binds; }
    // The select text and its bound values; takes effect at Refresh.
    void setRecordSource(const QString& text, const QVariantList& binds = {});

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    QString Caption() const;
    void setCaption(const QString& text);

    // Runs the record source again: the record set then holds its rows, the
    // first row current.  Throws DatabaseError (the record set is then empty).
    void Refresh();

    Recordset& recordset() { return m_recordset; }
    const Recordset& recordset() const { return m_recordset; }

    // The table the record source reads (its stored name), after Refresh.
    QString tableName() const { return m_table; }
    // Closes the file (the next Refresh opens it again).
    void close();

signals:
    // The record set was replaced (Refresh, or emptied after a failure).
    void refreshed();
    // The current record moved (-1: none).
    void currentChanged(int row);
    // A row's values changed, a row was removed, a row was appended.
    void rowChanged(int row);
    void rowRemoved(int row);
    void rowAppended(int row);
    void readOnlyChanged(bool readOnly);

private:
    friend class Recordset;
    DatabaseConnection& connection();
    struct Parsed {
        QString sql;
        QVariantList binds;
    };
    Parsed translate(const QString& tail, const QVariantList& binds, int& placeholders) const;
    QSqlQuery& run(const QString& sql, const QVariantList& binds);
    void emitCurrent();

    QString m_databaseName;
    QString m_recordSource = QStringLiteral("");
    QVariantList m_binds;
    bool m_readOnly = false;
    QString m_table;
    std::unique_ptr<DatabaseConnection> m_connection;
    Recordset m_recordset{this};

    QLabel* m_caption = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
};

}  // namespace platform
