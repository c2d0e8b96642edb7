#pragma once
// Registration of the members of a database class: a failure of the
// database behind a member reaches the script as the class library's
// EDatabaseError, with the database's own message.
#include "conversion/scripts/db/DbTypes.h"
#include "platform/script/AdapterRegistry.h"

#include <string>

namespace conversion {

// fn, with the failures it raises that are not already a script's class
// (conversion and list failures keep theirs) raised as EDatabaseError.
platform::script::TNativeFunction DatabaseMember(platform::script::TNativeFunction fn);

// A class whose members are registered as database members.
class TDatabaseMembers {
public:
    explicit TDatabaseMembers(platform::script::TClassInfo& cls) : cls_(cls) {}
    platform::script::TClassInfo& Class() const { return cls_; }

    void Method(std::string name, int argCount, platform::script::TNativeFunction fn, std::uint32_t byReference = 0) {
        cls_.Method(std::move(name), argCount, DatabaseMember(std::move(fn)), byReference);
    }
    void Writable(std::string name, platform::script::TNativeFunction fn) {
        cls_.Writable(std::move(name), DatabaseMember(std::move(fn)));
    }
    void IndexedRead(std::string name, int indexCount, platform::script::TNativeFunction fn) {
        cls_.IndexedRead(std::move(name), indexCount, DatabaseMember(std::move(fn)));
    }
    void IndexedWrite(std::string name, int indexCount, platform::script::TNativeFunction fn) {
        cls_.IndexedWrite(std::move(name), indexCount, DatabaseMember(std::move(fn)));
    }
    void DefaultRead(int indexCount, platform::script::TNativeFunction fn) {
        cls_.DefaultRead(indexCount, DatabaseMember(std::move(fn)));
    }
    void DefaultWrite(int indexCount, platform::script::TNativeFunction fn) {
        cls_.DefaultWrite(indexCount, DatabaseMember(std::move(fn)));
    }
    void Constructor(int argCount, platform::script::TNativeFunction fn) {
        cls_.Constructor(argCount, DatabaseMember(std::move(fn)));
    }

private:
    platform::script::TClassInfo& cls_;
};

// A property a script both reads and assigns.
template <class Read, class Write>
void ReadWrite(TDatabaseMembers& cls, const std::string& name, Read read, Write write) {
    cls.Method(name, 0, std::move(read));
    cls.Writable(name, std::move(write));
}

} // namespace conversion
