#pragma once

#include <memory>
#include <optional>

#include "contract.h"
#include "database_error.h"

class CDbConnection;

// A storage view: one statement on the appointments-and-texts database over a connection of its
// own. Made by CPhyViewFactory; used in the order set language, open or write, read, Close.
// Texts it answers stay valid until the same operation answers again or the view closes.
class CPhyView : public CContract {
public:
    // The code that Execute runs the view's query for.
    static constexpr int QueryCode = 101;

    // Runs the view's query and reads what it answers.
    virtual void Open() = 0;
    // Writes the view's working record; nothing for a view of texts.
    virtual void Insert() {}
    virtual void Update() {}
    virtual void Delete() {}
    // Text number n (from 0) of the view's query, null when there is none.
    virtual const char* GetText(int n);
    // 2 selects the Danish tables, any other value the English ones; read when the query runs.
    virtual void SetLang(int language);
    // Runs the view's query when code is QueryCode.
    virtual void Execute(int code) = 0;
    // Closes the connection and deletes the view.
    virtual void Close();

protected:
    // Opens the view's connection; a failure is printed and leaves the view not connected.
    CPhyView();
    ~CPhyView() override;

    bool Connected() const { return connection_ != nullptr; }
    int Language() const { return language_; }
    // CRequire "Can't make connection" unless connected.
    void RequireConnection() const;
    // The connection; throws the failure of its opening when the view is not connected.
    const CDbConnection& Connection() const;

private:
    std::unique_ptr<CDbConnection> connection_;
    std::optional<CDatabaseError> openError_;
    int language_ = 1;
};
