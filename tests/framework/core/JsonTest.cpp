/*
 * Parses short texts into trees of data, array and class nodes and checks both strict and lenient
 * behaviour: comments, bare names, text after the value, and a minus sign that stands apart from
 * its number. Results are compared as text, either one node at a time through DataText or as a
 * whole tree through Shape, while RaisedText turns a parse error into its message. A parse may
 * also end with no node, so a null root is an expected result in some tests. The last test edits
 * class and array nodes directly, without parsing.
 */
#include "framework/core/Json.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/JsonArray.h"
#include "framework/core/JsonClass.h"
#include "framework/core/JsonData.h"
#include "framework/core/JsonException.h"

namespace Skerrow {
namespace {

// A null node or a node of another kind gives null, since dynamic_cast accepts a null pointer. A
// lookup that found nothing can therefore be passed straight in.
const JsonData* AsData(const JsonNode* n) {
    return dynamic_cast<const JsonData*>(n);
}
const JsonArray* AsArray(const JsonNode* n) {
    return dynamic_cast<const JsonArray*>(n);
}
const JsonClass* AsClass(const JsonNode* n) {
    return dynamic_cast<const JsonClass*>(n);
}

// The marker keeps a missing node or a container apart from a data node whose text is empty, which
// is a valid parse result.
std::string DataText(const JsonNode* n) {
    const JsonData* d = AsData(n);
    return d ? d->Data : "<not data>";
}

// A compact picture of a tree: {name:value,...}, [a,b], data as its text.
std::string Shape(const JsonNode* n) {
    // A parse without a node, or one that raised in the caller, shows up as this marker instead of
    // a crash.
    if (!n)
        return "<nothing>";
    if (const JsonData* d = AsData(n))
        return d->Data;
    std::string out;
    if (const JsonArray* a = AsArray(n)) {
        for (int i = 0; i < a->Count(); ++i)
            out += (i ? "," : "") + Shape(a->Get(i));
        return "[" + out + "]";
    }
    // Data and array nodes have returned by now, so the node is taken to be a class without a
    // check. Members appear in stored order: {"a": - 1, "b": 2} becomes {a:-1,b:2}.
    for (const auto& [name, child] : AsClass(n)->Childs())
        out += (out.empty() ? "" : ",") + name + ":" + Shape(child.get());
    return "{" + out + "}";
}

// Other exception types pass through and fail the test, so a match also proves that a
// JsonException was raised.
std::string RaisedText(std::string_view text) {
    try {
        Json::Parse(text);
    } catch (const JsonException& e) {
        return e.what();
    }
    return "<nothing raised>";
}

TEST(JsonTest, ObjectWithThreeMembers) {
    auto root = Json::Parse(R"({"n": 1, "list": [1, 2.5], "s": "two words"})");
    // The raw pointers taken from the tree are views; root owns the nodes and has to outlive them.
    const JsonClass* obj = AsClass(root.get());
    ASSERT_NE(nullptr, obj);
    EXPECT_EQ(JsonType::Class, obj->GetType());
    EXPECT_EQ(3, obj->Count());
    EXPECT_EQ("1", DataText(obj->Get("n")));
    const JsonArray* list = AsArray(obj->Get("list"));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(JsonType::Array, list->GetType());
    ASSERT_EQ(2, list->Count());
    EXPECT_EQ("1", DataText(list->Get(0)));
    EXPECT_EQ("2.5", DataText(list->Get(1)));
    EXPECT_EQ("two words", DataText(obj->Get("s")));
    EXPECT_EQ(JsonType::Data, obj->Get("s")->GetType());

    // Members stay in the order of the text.
    EXPECT_EQ("n", obj->Childs()[0].first);
    EXPECT_EQ("list", obj->Childs()[1].first);
    EXPECT_EQ("s", obj->Childs()[2].first);
}

TEST(JsonTest, Scalars) {
    struct Case {
        std::string text, data;
    };
    // Data keeps the spelling of the text: -.5 does not become -0.5, and true and null are plain
    // text as well. Blank input gives a data node with empty text, not a null root. Parsing stops
    // after one value, so "7 trailing" yields 7 and raises nothing.
    const Case cases[] = {
        {"true", "true"},
        {"null", "null"},
        {"\"中文\"", "中文"},
        {"-1", "-1"},
        {"-.5", "-.5"},
        {"-2.25", "-2.25"},
        {"", ""},
        {"   ", ""},
        {"// only a comment", ""},
        {"7 trailing", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.data, DataText(Json::Parse(c.text).get())) << c.text;
}

TEST(JsonTest, EmptyContainers) {
    auto arr = Json::Parse("[]");
    ASSERT_NE(nullptr, AsArray(arr.get()));
    EXPECT_EQ(0, AsArray(arr.get())->Count());
    auto obj = Json::Parse("{ }");
    ASSERT_NE(nullptr, AsClass(obj.get()));
    EXPECT_EQ(0, AsClass(obj.get())->Count());
}

TEST(JsonTest, CommentsAreSkipped) {
    // Comments stand before a name, before a value, before a comma and inside an array. In the
    // array the second element comes after a line comment, so the count of 2 holds only if that
    // comment ends at the line break.
    auto root = Json::Parse(
        "{\n"
        "  // before a name\n"
        "  \"a\": // before a value\n"
        "    1 /* between value\n and comma */ ,\n"
        "  \"b\": /* spanning\n lines */ [1 // in an array\n , 2]\n"
        "}");
    const JsonClass* obj = AsClass(root.get());
    ASSERT_NE(nullptr, obj);
    EXPECT_EQ(2, obj->Count());
    EXPECT_EQ("1", DataText(obj->Get("a")));
    ASSERT_NE(nullptr, AsArray(obj->Get("b")));
    EXPECT_EQ(2, AsArray(obj->Get("b"))->Count());
}

TEST(JsonTest, NegativeNumbersInContainers) {
    auto root = Json::Parse(R"({"x": -3, "v": [-1, -0.5, 2]})");
    const JsonClass* obj = AsClass(root.get());
    ASSERT_NE(nullptr, obj);
    EXPECT_EQ("-3", DataText(obj->Get("x")));
    const JsonArray* v = AsArray(obj->Get("v"));
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(3, v->Count());
    EXPECT_EQ("-1", DataText(v->Get(0)));
    EXPECT_EQ("-0.5", DataText(v->Get(1)));
    EXPECT_EQ("2", DataText(v->Get(2)));
}

TEST(JsonTest, MinusSignTakesTheNumberTokenBehindIt) {
    struct Case {
        const char* name;
        std::string text, shape;
    };
    // A minus looks past spaces, line breaks and comments for a number and is joined to it without
    // the gap: "- .5" gives -.5. When something else follows, the minus yields no value and the
    // next token keeps its own role. So in {"a": - , "b": 2} the comma still separates and a is
    // dropped, and "[1, - ]" closes with one element.
    const Case cases[] = {
        {"space before the value", R"({"a": - 1, "b": 2})", "{a:-1,b:2}"},
        {"space, three members", R"({"a": - 1, "b": 2, "c": 3})", "{a:-1,b:2,c:3}"},
        {"line break and tab", "{\"a\": -\n\t2.5, \"b\": 2}", "{a:-2.5,b:2}"},
        {"comment between", R"({"a": - /* x */ 1, "b": 2})", "{a:-1,b:2}"},
        {"in an array", "[- .5, -  3, 4]", "[-.5,-3,4]"},
        {"alone", "- 7", "-7"},
        {"no number: the comma still separates", R"({"a": - , "b": 2})", "{b:2}"},
        {"no number: the array still closes", "[1, - ]", "[1]"},
        {"no number: a string stays a value", R"([- "s", 2])", "[s,2]"},
    };
    for (const Case& c : cases) {
        // Declared outside the macro so that the tree is still there for the shape check below.
        std::unique_ptr<JsonNode> root;
        EXPECT_NO_THROW(root = Json::Parse(c.text)) << c.name;
        EXPECT_EQ(c.shape, Shape(root.get())) << c.name;
    }
}

TEST(JsonTest, SymbolWhereAValueIsExpected) {
    // A symbol in place of the root value gives no node and raises nothing.
    EXPECT_EQ(nullptr, Json::Parse("]"));
    EXPECT_EQ(nullptr, Json::Parse(":"));
    EXPECT_EQ(nullptr, Json::Parse("- x"));  // a minus with no number right behind it

    // A member without a usable value is left out, not stored with a null child, and the members
    // after it are still read.
    auto root = Json::Parse(R"({"a": ;, "b": 2, "c": -})");
    const JsonClass* obj = AsClass(root.get());
    ASSERT_NE(nullptr, obj);
    EXPECT_FALSE(obj->Contains("a"));
    EXPECT_FALSE(obj->Contains("c"));
    EXPECT_EQ("2", DataText(obj->Get("b")));
}

TEST(JsonTest, NamesFromOtherTokens) {
    // A name may be a bare word or a number; it is looked up by the text of its token.
    auto root = Json::Parse("{plain: 1, 2: two, 3.5: x}");
    const JsonClass* obj = AsClass(root.get());
    ASSERT_NE(nullptr, obj);
    EXPECT_EQ("1", DataText(obj->Get("plain")));
    EXPECT_EQ("two", DataText(obj->Get("2")));
    EXPECT_EQ("x", DataText(obj->Get("3.5")));
}

TEST(JsonTest, Errors) {
    EXPECT_EQ("JsonClass.Add => repeated member name \"a\"", RaisedText(R"({"a": 1, "a": 2})"));
    // An open object runs into the empty name twice at the end of the text.
    EXPECT_EQ("JsonClass.Add => repeated member name \"\"", RaisedText(R"({"a": 1)"));
    EXPECT_EQ("JsonClass.Add => repeated member name \"\"", RaisedText("{"));
    EXPECT_EQ("Json.Parse => array not closed at the end of the text", RaisedText("[1, 2"));
    // The inner array is closed, so the error is about the outer one.
    EXPECT_EQ("Json.Parse => array not closed at the end of the text", RaisedText("[[]"));
    EXPECT_EQ("Json.Parse => array not closed at the end of the text", RaisedText("["));

    // Exactly MaxDepth nested arrays still parse, and one more pair of brackets raises. Only the
    // start of that message is compared, by finding it at position 0.
    std::string deep(Json::MaxDepth, '[');
    deep += std::string(Json::MaxDepth, ']');
    EXPECT_NE(nullptr, Json::Parse(deep));
    std::string tooDeep = "[" + deep + "]";
    EXPECT_EQ(0u, RaisedText(tooDeep).find("Json.Parse => nesting deeper than 256"));
}

TEST(JsonTest, ParseFromATokenizerContinuesWhereItStands) {
    // The position lives in the tokenizer. The first call stops behind the closing bracket, so the
    // second one begins at the brace.
    Tokenizer tk("[1] {\"k\": 2}", true);
    auto first = Json::Parse(tk);
    ASSERT_NE(nullptr, AsArray(first.get()));
    auto second = Json::Parse(tk);
    ASSERT_NE(nullptr, AsClass(second.get()));
    EXPECT_EQ("2", DataText(AsClass(second.get())->Get("k")));
}

TEST(JsonNodeTest, ClassAndArrayEditing) {
    JsonClass obj;
    obj.Add("a", std::make_unique<JsonData>("1"));
    obj.Add("b", std::make_unique<JsonData>("2"));
    // Set accepts a name that exists or a new one, while Add raises on a name that is already
    // there.
    obj.Set("a", std::make_unique<JsonData>("3"));  // replaces in place
    obj.Set("c", std::make_unique<JsonData>("4"));
    EXPECT_EQ("3", DataText(obj.Get("a")));
    EXPECT_THROW(obj.Add("b", std::make_unique<JsonData>("x")), JsonException);
    // Removing the first member moves the others forward, and lookups by name must still find
    // them. A name added again goes to the end, here index 2, not back to its old place.
    EXPECT_TRUE(obj.Remove("a"));
    EXPECT_FALSE(obj.Remove("a"));
    EXPECT_EQ(nullptr, obj.Get("a"));
    EXPECT_EQ("2", DataText(obj.Get("b")));
    EXPECT_EQ("4", DataText(obj.Get("c")));
    ASSERT_EQ(2, obj.Count());
    EXPECT_EQ("b", obj.Childs()[0].first);
    obj.Add("a", std::make_unique<JsonData>("5"));
    EXPECT_EQ("a", obj.Childs()[2].first);

    JsonArray arr;
    arr.Add(std::make_unique<JsonData>("x"));
    EXPECT_TRUE(arr.Set(0, std::make_unique<JsonData>("y")));
    // Array Set replaces existing elements and never grows the array: with one element, index 1 is
    // refused.
    EXPECT_FALSE(arr.Set(1, std::make_unique<JsonData>("z")));
    EXPECT_EQ("y", DataText(arr.Get(0)));
    EXPECT_EQ(nullptr, arr.Get(-1));
    EXPECT_EQ(nullptr, arr.Get(1));
}

}  // namespace
}  // namespace Skerrow
