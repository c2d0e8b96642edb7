// The registry with a small test class: member kinds, exact argument counts,
// by-reference arguments, inheritance, class checks and object lifetimes.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace scripttest;

// Counts live TShape objects, boxes included since TBox runs TShape's constructor, so tests can
// see whether a run freed what it made.
int liveShapes = 0;

class TShape : public TScriptObject {
public:
    explicit TShape(std::string name) : Name(std::move(name)) { ++liveShapes; }
    ~TShape() override { --liveShapes; }
    std::string Name;
    std::map<int, std::string> Cells;
    // Owned by its parent: resetting or replacing it destroys the old child, which leaves script
    // references to it pointing at a freed object.
    std::unique_ptr<TShape> Child;
};

class TBox : public TShape {
public:
    using TShape::TShape;
    // A fresh box has depth 3, the value BoxDepth and Depth report until it is written.
    int Depth = 3;
};

// Objects the host keeps: a script may take them over or they stay.
std::vector<std::unique_ptr<TScriptObject>> hostKept;

const TAdapterRegistry& TestRegistry() {
    // Built on the first call and shared by every test; the inner static keeps the registry alive
    // for the whole program.
    static TAdapterRegistry* registry = [] {
        static TAdapterRegistry r;
        RegisterStandardRoutines(r);
        // The constructor passes the new shape to Adopt, so the run owns it and frees it when the
        // run ends. Each member is registered with the exact argument count a script must pass.
        r.AddClass<TShape>("Test", "TShape")
            .Constructor(1, [](TCall& c) { return c.Run.Adopt(std::make_unique<TShape>(c.Text(0))); })
            .Method("Name", 0, [](TCall& c) { return TVariant(c.SelfAs<TShape>().Name); })
            .Writable("Name",
                      [](TCall& c) {
                          c.SelfAs<TShape>().Name = c.Text(0);
                          return TVariant();
                      })
            .Method("Area", 2, [](TCall& c) { return TVariant(c.Int(0) * c.Int(1)); })
            .IndexedRead("Cell", 1, [](TCall& c) { return TVariant(c.SelfAs<TShape>().Cells[c.Int(0)]); })
            .IndexedWrite("Cell", 1,
                          [](TCall& c) {
                              c.SelfAs<TShape>().Cells[c.Int(0)] = c.Text(1);
                              return TVariant();
                          })
            .IndexedRead("Grid", 2, [](TCall& c) { return TVariant(c.Int(0) * 10 + c.Int(1)); })
            .DefaultRead(1, [](TCall& c) { return TVariant("item" + std::to_string(c.Int(0))); })
            .DefaultWrite(1,
                          [](TCall& c) {
                              c.SelfAs<TShape>().Cells[c.Int(0)] = "default:" + c.Text(1);
                              return TVariant();
                          })
            // Measure(Text, var Width, var Unused): writes the text's length into Width.
            .Method(
                "Measure", 3,
                [](TCall& c) {
                    // Only argument 1 is written. The mask 0b110 marks arguments 1 and 2 as by
                    // reference, so Unused is passed by reference but left as is, and the caller's
                    // 9 survives.
                    c.Args[1] = TVariant(static_cast<std::int32_t>(c.Text(0).size()));
                    return TVariant();
                },
                0b110)
            .Method("MakeChild", 0,
                    [](TCall& c) {
                        auto& self = c.SelfAs<TShape>();
                        self.Child = std::make_unique<TShape>(self.Name + ".child");
                        // The child is owned by the shape, not adopted by the run, so a script
                        // that frees it gets an error, and DropChild leaves the script's reference
                        // to a freed object.
                        return TVariant::Object(self.Child.get());
                    })
            .Method("Child", 0,
                    [](TCall& c) {
                        auto& self = c.SelfAs<TShape>();
                        // The child is made on first access, so chains such as s.Child.Child reach
                        // a fresh shape at each level.
                        if (!self.Child)
                            self.Child = std::make_unique<TShape>(self.Name + ".child");
                        return TVariant::Object(self.Child.get());
                    })
            .Method("Tags", 0, [](TCall&) { return TVariant::Array({TVariant("a"), TVariant("b")}); })
            .Method("DropChild", 0,
                    [](TCall& c) {
                        c.SelfAs<TShape>().Child.reset();
                        return TVariant();
                    })
            .Method("Keep", 1,
                    [](TCall& c) {
                        TShape* shape = c.Object<TShape>(0);
                        // Release hands back ownership only when the run held the object. An empty
                        // result keeps nothing, and a released shape lives on in hostKept after
                        // the run.
                        if (auto owned = c.Run.Release(shape))
                            hostKept.push_back(std::move(owned));
                        return TVariant();
                    })
            .Method("BoxDepth", 1, [](TCall& c) { return TVariant(c.Object<TBox>(0)->Depth); });
        // TBox names TShape as its parent, so it inherits TShape's methods and default property
        // but not its constructor. It adds Depth, both readable and writable.
        r.AddClass<TBox>("Test", "TBox", "TShape")
            .Method("Depth", 0, [](TCall& c) { return TVariant(c.SelfAs<TBox>().Depth); })
            .Writable("Depth", [](TCall& c) {
                c.SelfAs<TBox>().Depth = c.Int(0);
                return TVariant();
            });
        // The box is adopted by the run. With no constructor on TBox, this function is how scripts
        // get a box.
        r.AddFunction("Test", "MakeBox", 1, 1,
                      [](TCall& c) { return c.Run.Adopt(std::make_unique<TBox>(c.Text(0))); });
        return &r;
    }();
    return *registry;
}

// Log lines are joined with "|" so a whole run compares as one string.
std::string LogRun(const std::string& source) {
    std::string joined;
    for (const std::string& line : RunScript(source, TestRegistry()).Log)
        joined += (joined.empty() ? "" : "|") + line;
    return joined;
}

// Returns the text of the script error the run raises, or "no error" if it completes.
std::string ErrorOf(const std::string& source) {
    try {
        RunScript(source, TestRegistry());
    } catch (const TScriptError& e) {
        return e.Text();
    }
    return "no error";
}

TEST(ScriptRegistry, MemberKinds) {
    // Name works with and without parentheses. s[5] goes to the default read, giving "item5", and
    // s[1] := 'x' goes to the default write, which stores "default:x" in cell 1.
    EXPECT_EQ(LogRun("var s: TShape; begin s := TShape.Create('a');\n"
                     "Log(s.Name); Log(s.Name()); s.Name := 'b'; Log(s.Name);\n"
                     "Log(s.Area(6, 7));\n"
                     "s.Cell[2] := 'two'; Log(s.Cell[2]);\n"
                     "Log(s.Grid[3, 4]);\n"
                     "Log(s[5]); s[1] := 'x'; Log(s.Cell[1]);\n"
                     "Log(s.ClassName) end"),
              "a|a|b|42|two|34|item5|default:x|TShape");
}

TEST(ScriptRegistry, DefaultPropertiesThroughAnyChainOfProperties) {
    // s.Child[3] applies the default property to Child's result. Tags[1] is the second array
    // element, "b", while Name[1] is the first character of the string, "a". Reading Cell[7] from
    // the map gives the empty string.
    EXPECT_EQ(LogRun("var s: TShape; begin s := TShape.Create('a');\n"
                     "Log(s.Child[3]); Log(s.Child.Child[4]); Log(s.Child.Child.Name);\n"
                     "s.Child[2] := 'x'; Log(s.Child.Cell[2]); s.Child.Child[5] := 'y'; Log(s.Child.Child.Cell[5]);\n"
                     "Log(s.Tags[1]); Log(s.Name[1]); Log(s.Cell[7] = '') end"),
              "item3|item4|a.child.child|default:x|default:y|b|a|True");
    // Area is a method, not an indexed property, so brackets do not reach it.
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); Log(s.Area[1]) end"),
              "Unknown member 'Area' of class TShape");
}

TEST(ScriptRegistry, ArgumentCountsAreExact) {
    struct {
        const char* Source;
        const char* Error;
    } cases[] = {
        {"var s: TShape; begin s := TShape.Create('a'); s.Area(1) end", "Not enough parameters"},
        {"var s: TShape; begin s := TShape.Create('a'); s.Area(1, 2, 3) end", "Too many actual parameters"},
        {"var s: TShape; begin s := TShape.Create('a'); Log(s.Name(1)) end", "Too many actual parameters"},
        {"var s: TShape; begin s := TShape.Create('a'); Log(s.Grid[1]) end", "Not enough parameters"},
        {"var s: TShape; begin s := TShape.Create('a'); s.Cell[1, 2] := 'x' end",
         "Too many actual parameters"},
        {"var s: TShape; begin s := TShape.Create('a'); Log(s[1, 2]) end", "Too many actual parameters"},
        {"var s: TShape; begin s := TShape.Create end", "Not enough parameters"},
        {"begin Log(MakeBox) end", "Not enough parameters"},
        {"begin Log(IntToStr(1, 2)) end", "Too many actual parameters"},
    };
    for (const auto& c : cases) {
        // Tags each failure with the script that caused it.
        SCOPED_TRACE(c.Source);
        EXPECT_EQ(ErrorOf(c.Source), c.Error);
    }
}

TEST(ScriptRegistry, ConversionsAndClassChecks) {
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); s.Area('x', 2) end"),
              "Could not convert variant of type (String) into type (Integer)");
    // Object<TBox> rejects a TShape that is not a box, and a plain integer is not an object at
    // all.
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); s.BoxDepth(s) end"),
              "Invalid class typecast");
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); s.BoxDepth(5) end"),
              "Could not convert variant of type (Integer) into type (Object)");
    EXPECT_EQ(LogRun("var s: TShape; begin s := TShape.Create('a'); Log(s.BoxDepth(MakeBox('b'))) end"), "3");
    // Depth's writer is registered on TBox, so TShape has no assignable Depth.
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); s.Depth := 1 end"),
              "Cannot assign to member 'Depth' of class TShape");
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); Log(s.Colour) end"),
              "Unknown member 'Colour' of class TShape");
    // The string "6" and the real 2.5 both convert to integers, and 12 shows that 2.5 became 2.
    EXPECT_EQ(LogRun("var s: TShape; begin s := TShape.Create('a'); Log(s.Area('6', 2.5)) end"), "12");
}

TEST(ScriptRegistry, ByReferenceArgumentsAreWrittenBack) {
    EXPECT_EQ(LogRun("var s: TShape; w, u: Integer; begin s := TShape.Create('a'); w := 0; u := 9;\n"
                     "s.Measure('hello', w, u); Log(w); Log(u) end"),
              "5|9");
    // A value that is not a variable receives nothing, and nothing fails.
    EXPECT_EQ(LogRun("var s: TShape; begin s := TShape.Create('a'); s.Measure('abc', 0, 0); Log('ok') end"),
              "ok");
    // Inc's first argument is a variable, and the standard routine writes the sum back into it.
    EXPECT_EQ(LogRun("var i: Integer; begin i := 1; Inc(i, 4); Log(i) end"), "5");
}

TEST(ScriptRegistry, InheritedMembersAndExactConstructors) {
    EXPECT_EQ(LogRun("var b: TBox; begin b := MakeBox('box'); Log(b.Name); Log(b.Area(2, 3)); b.Depth := 8; "
                     "Log(b.Depth);\n"
                     "Log(b is TShape); Log(b is TBox); Log(b.ClassName); Log(b[1]) end"),
              "box|6|8|True|True|TBox|item1");
    // A constructor belongs to the class that registers it.
    EXPECT_EQ(ErrorOf("var b: TBox; begin b := TBox.Create('x') end"),
              "Unknown member 'Create' of class TBox");
    // "is" and "as" test the object's class: a TShape is not a TBox, while a box converts to
    // TShape.
    EXPECT_EQ(LogRun("var s: TShape; begin s := TShape.Create('a'); Log(s is TBox); Log((MakeBox('q') as "
                     "TShape).Name) end"),
              "False|q");
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); Log((s as TBox).Depth) end"),
              "Invalid class typecast");
    // The hard cast TBox(s) succeeds when s holds a box and raises the same typecast error
    // otherwise. A nil cast stays nil.
    EXPECT_EQ(
        LogRun("var s: TShape; begin s := MakeBox('c'); Log(TBox(s).Depth); Log(TShape(nil) = nil) end"),
        "3|True");
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); Log(TBox(s).Depth) end"),
              "Invalid class typecast");
}

TEST(ScriptRegistry, FreedObjectGivesAnErrorNotACrash) {
    EXPECT_EQ(ErrorOf("var s, c: TShape; begin s := TShape.Create('a'); c := s.MakeChild; Log(c.Name);\n"
                      "s.DropChild; Log(c.Name) end"),
              "Object has been freed");
    EXPECT_EQ(ErrorOf("var s: TShape; begin s := TShape.Create('a'); s.Free; s.Name := 'x' end"),
              "Object has been freed");
    // After DropChild, Assigned(c) reports False, yet c = nil is also False.
    EXPECT_EQ(LogRun("var s, c: TShape; begin s := TShape.Create('a'); c := s.MakeChild; s.DropChild;\n"
                     "Log(Assigned(c)); Log(c = nil) end"),
              "False|False");
}

TEST(ScriptRegistry, ObjectsTheScriptMadeAreFreedWhenTheRunEnds) {
    int before = liveShapes;
    // Ten shapes, each overwriting s, and a MakeBox result never stored are all adopted by the run
    // and freed when it ends.
    LogRun(
        "var i: Integer; s: TShape; begin for i := 1 to 10 do s := TShape.Create('leak'); MakeBox('b') end");
    EXPECT_EQ(liveShapes, before);
    // Also when the run fails.
    ErrorOf("var s: TShape; begin s := TShape.Create('x'); raise Exception.Create('stop') end");
    EXPECT_EQ(liveShapes, before);
    // Freeing twice, or freeing what the run does not own, is an error.
    EXPECT_EQ(ErrorOf("var s, c: TShape; begin s := TShape.Create('a'); c := s.MakeChild; c.Free end"),
              "Cannot free an object the script does not own");
    // o is never assigned, so Free on it does nothing and the run goes on.
    EXPECT_EQ(LogRun("var o: TShape; begin o.Free; Log('nil free is harmless') end"), "nil free is harmless");
    // An object a member takes over outlives the run.
    LogRun("var s: TShape; begin s := TShape.Create('kept'); s.Keep(s) end");
    // Keep released the shape into hostKept, so one more is alive until hostKept is cleared.
    EXPECT_EQ(liveShapes, before + 1);
    hostKept.clear();
    EXPECT_EQ(liveShapes, before);
}

TEST(ScriptRegistry, ScriptNamesComeBeforeAdaptersBeforeTheHandler) {
    // A script's own routine hides the registered function of the same name.
    EXPECT_EQ(
        LogRun(
            "function IntToStr(i: Integer): string; begin Result := 'mine' end; begin Log(IntToStr(1)) end"),
        "mine");
    // The handler is asked only for names nobody else knows.
    std::vector<std::string> asked;
    // The program is run directly so that OnGetValue can be set. It is asked about names that
    // neither the script nor the registry resolves.
    TScriptProgram program(TestRegistry());
    program.SetSource("begin Log(IntToStr(5)); Log(Custom(2)); Log(custom) end");
    program.OnGetValue = [&asked](TScriptProgram&, const std::string& name, TVariant& value,
                                  std::span<TVariant> args, bool& done) {
        asked.push_back(name);
        // Setting done claims every name asked; names other than "Custom" get an empty value, and
        // "Custom" gets its argument count.
        done = true;
        value =
            core::SameText(name, "Custom") ? TVariant(static_cast<std::int32_t>(args.size())) : TVariant();
    };
    program.Run();
    // IntToStr is found in the registry and never asked. Log is asked once per call, and names
    // arrive as written, case kept.
    EXPECT_EQ(asked, (std::vector<std::string>{"Log", "Custom", "Log", "custom", "Log"}));
}

TEST(ScriptRegistry, ClassLookupIgnoresCase) {
    const TAdapterRegistry& r = TestRegistry();
    ASSERT_NE(r.FindClass("tshape"), nullptr);
    // Parent points to the same class object that TShape's lookup finds.
    EXPECT_EQ(r.FindClass("TBOX")->Parent(), r.FindClass("TShape"));
    EXPECT_NE(r.FindFunction("makebox"), nullptr);
    TBox box("b");
    // ClassOf finds the registered class even for a host object that no script made.
    EXPECT_EQ(r.ClassOf(box)->Name(), "TBox");
}

TEST(ScriptRegistry, TheFirstRegistrationOfANameIsTheOneFound) {
    TAdapterRegistry r;
    RegisterStandardRoutines(r);
    // This second IntToStr comes after the standard one, so the script still gets the standard
    // "5".
    r.AddFunction("Later", "IntToStr", 1, 1, [](TCall&) { return TVariant("later"); });
    EXPECT_EQ(RunScript("begin Log(IntToStr(5)) end", r).Log, std::vector<std::string>{"5"});
}

} // namespace
