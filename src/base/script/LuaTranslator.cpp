#include "base/script/LuaTranslator.h"

#include "base/script/LuaLexer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace lua4 {
namespace {

constexpr int kMaxNesting = 120;
constexpr int kUnaryPriority = 7;

struct BinaryOperator {
    constexpr BinaryOperator(std::string_view symbol, int left, int right)
        : symbol(symbol), code(SymbolCode(symbol)), left(left), right(right)
    {
    }

    std::string_view symbol;
    uint64_t code;
    int left;
    int right;
};

/// "and" and "or" share one priority in Lua 4.0; the others rank as they do in the output.
constexpr BinaryOperator kBinaryOperators[] = {
    {"^", 9, 8},  {"*", 6, 6}, {"/", 6, 6},  {"+", 5, 5}, {"-", 5, 5},  {"..", 4, 3},  {"==", 2, 2},
    {"~=", 2, 2}, {"<", 2, 2}, {"<=", 2, 2}, {">", 2, 2}, {">=", 2, 2}, {"and", 1, 1}, {"or", 1, 1},
};

/// Whether a symbol may be one of the binary operators, by its first character: most tokens after an operand end it.
constexpr bool MayBeBinaryOperator(uint64_t symbol)
{
    switch (static_cast<char>(symbol & 0xFF)) {
    case '^':
    case '*':
    case '/':
    case '+':
    case '-':
    case '.':
    case '=':
    case '~':
    case '<':
    case '>':
    case 'a':
    case 'o': return true;
    default: return false;
    }
}
static_assert(std::ranges::all_of(kBinaryOperators,
                                  [](const BinaryOperator& op) { return MayBeBinaryOperator(op.code); }));

struct Expression {
    /// A constructor is its braces alone until it becomes a value, when the call that makes it a table of the old
    /// dialect goes in front. One that holds constructors, written bare, is a tree: its call adopts those too.
    enum class Form { Plain, Variable, Call, Concatenation, Or, Table, Tree };
    /// Conditions take any of these; elsewhere the booleans must be converted.
    enum class Yields { Value, ValueOrFalse, Boolean };

    std::string code; ///< of a concatenation, its operands with commas between them
    Form form = Form::Plain;
    Yields yields = Yields::Value;
    int depth = 0; ///< of a tree, how far below it its deepest constructor lies
};
using Form = Expression::Form;
using Yields = Expression::Yields;

/// The parts one after the other.
template <typename... Parts>
std::string Join(const Parts&... parts)
{
    std::string text;
    text.reserve((std::string_view(parts).size() + ...));
    (text.append(parts), ...);
    return text;
}

/// The texts with commas between them.
std::string CommaList(const std::vector<std::string>& items)
{
    std::string list;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            list += ',';
        list += items[i];
    }
    return list;
}

std::string AsCondition(Expression&& e)
{
    switch (e.form) {
    case Form::Concatenation: return Join("_R_concat(", e.code, ")");
    // After the line ends, so that the call is on the line of its brace.
    case Form::Table: e.code.insert(e.code.find('{'), "_R_table"); return std::move(e.code);
    // The call is told how deep the constructors go, so that it need not look inside the deepest.
    case Form::Tree:
        e.code.insert(e.code.find('{'), "_R_tree(");
        e.code += ',';
        e.code += std::to_string(e.depth);
        e.code += ')';
        return std::move(e.code);
    default: return std::move(e.code);
    }
}

bool IsConstructor(const Expression& e)
{
    return e.form == Form::Table || e.form == Form::Tree;
}

std::string AsValue(Expression&& e)
{
    switch (e.yields) {
    case Yields::Boolean: return Join("((", e.code, ") and 1.0 or nil)");
    case Yields::ValueOrFalse: return Join("((", e.code, ") or nil)");
    default: return AsCondition(std::move(e));
    }
}

/// At the end of a list a call would give all its results.
std::string AsSingleValue(Expression&& e)
{
    return e.form == Form::Call ? Join("(", e.code, ")") : AsValue(std::move(e));
}

std::string Quoted(std::string_view text)
{
    std::string code;
    code.reserve(text.size() + 2);
    code += '"';
    for (const unsigned char c : text) {
        if (c < ' ' || c == '"' || c == '\\') {
            const char escape[] = {'\\', static_cast<char>('0' + c / 100), static_cast<char>('0' + c / 10 % 10),
                                   static_cast<char>('0' + c % 10)};
            code.append(escape, std::size(escape));
        } else {
            code += static_cast<char>(c);
        }
    }
    code += '"';
    return code;
}

/// A whole number that an integer and a double both hold exactly. Literals are never negative.
bool IsExactWhole(double number)
{
    return number < 0x1p53 && number == static_cast<double>(static_cast<int64_t>(number));
}

/// Written so that the compiler reads back the same double, and always as a float.
std::string FloatLiteral(double number)
{
    if (std::isinf(number))
        return "1e999";
    char text[32];
    // Most literals are whole.
    const char* end = IsExactWhole(number) ? std::to_chars(text, std::end(text), static_cast<int64_t>(number)).ptr
                                           : std::to_chars(text, std::end(text), number).ptr;
    std::string literal(text, static_cast<size_t>(end - text));
    if (literal.find_first_of(".e") == std::string::npos)
        literal += '.';
    return literal;
}

/// Appends a number token as a float literal. A text that reads back exactly as its value is written as it stands:
/// the compiler's parser rounds correctly too.
void AppendFloatLiteral(std::string& code, const Token& token)
{
    if (!token.exact) {
        code += FloatLiteral(token.number);
        return;
    }
    const std::string_view spelling = token.spelling;
    // Most literals are a few digits, which one look at each finds.
    const bool isWhole = std::ranges::none_of(spelling, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
    code.append(spelling);
    // "4." is the float 4, and one character less for the compiler to read than "4.0".
    if (isWhole)
        code += '.';
}

/// Whether the code is one literal that the interpreter reads as a float, as those of the translation are, after the
/// line ends that bring it to its line.
bool IsFloatLiteral(std::string_view code)
{
    code.remove_prefix(std::min(code.find_first_not_of('\n'), code.size()));
    return !code.empty() && code.find_first_not_of("0123456789.eE") == std::string_view::npos &&
           code.find_first_of(".eE") != std::string_view::npos && code.front() != 'e' && code.front() != 'E';
}

/// An ordinary name in Lua 4.0 that means something in the output.
bool IsTaken(std::string_view name)
{
    // Most names begin with none of their letters.
    switch (name.empty() ? '\0' : name.front()) {
    case 't': return name == "true";
    case 'f': return name == "false";
    case 'g': return name == "goto";
    case 'i': return name == "in";
    case '_': return name == "_ENV" || name.starts_with("_R_");
    default: return false;
    }
}

/// Whether the code is the name as LocalName spells it.
bool IsLocalName(std::string_view code, std::string_view name)
{
    constexpr std::string_view kRenamed = "_R_local_";
    if (!IsTaken(name))
        return code == name;
    return code.size() == kRenamed.size() + name.size() && code.starts_with(kRenamed) && code.ends_with(name);
}

std::string LocalName(std::string name)
{
    if (IsTaken(name))
        name.insert(0, "_R_local_");
    return name;
}

/// Appends the access to a field by its name.
void AppendFieldAccess(std::string& code, const std::string& name)
{
    if (IsTaken(name)) {
        code += "[\"";
        code += name;
        code += "\"]";
    } else {
        code += '.';
        code += name;
    }
}

Expression Logical(Expression left, std::string_view symbol, Expression right)
{
    const bool isAnd = symbol == "and";
    const bool boolean = right.yields == Yields::Boolean && (isAnd || left.yields == Yields::Boolean);
    if (!isAnd && !boolean) {
        // Either side may become the result, so neither may be `true`.
        for (Expression* side : {&left, &right}) {
            if (side->yields == Yields::Boolean)
                *side = {Join("((", side->code, ") and 1.0)"), Form::Plain, Yields::ValueOrFalse};
        }
    }
    const bool mayBeFalse = right.yields != Yields::Value || (isAnd && left.yields != Yields::Value);
    std::string code = isAnd && left.form == Form::Or ? Join("(", left.code, ")") : AsCondition(std::move(left));
    code += ' ';
    code += symbol;
    code += ' ';
    code += AsCondition(std::move(right));
    return {std::move(code), isAnd ? Form::Plain : Form::Or,
            boolean ? Yields::Boolean : (mayBeFalse ? Yields::ValueOrFalse : Yields::Value)};
}

Expression Binary(Expression left, const BinaryOperator& op, Expression right)
{
    if (op.symbol == "and" || op.symbol == "or")
        return Logical(std::move(left), op.symbol, std::move(right));
    // Lua 4.0 has no power of its own: the math library lends numbers a "pow" tag method.
    if (op.symbol == "^")
        return {Join("_R_pow(", AsValue(std::move(left)), ",", AsSingleValue(std::move(right)), ")")};
    std::string code = AsValue(std::move(left));
    code += ' ';
    code += op.symbol;
    code += ' ';
    code += AsValue(std::move(right));
    const bool compares = std::string_view("=~<>").find(op.symbol.front()) != std::string_view::npos;
    return {std::move(code), Form::Plain, compares ? Yields::Boolean : Yields::Value};
}

/// The run-time functions that the code calls, as bits of their indices in kRuntimeNames. A text of the script that
/// spells one only makes the chunk take a function that it does not need.
unsigned RuntimeUsed(std::string_view code)
{
    unsigned used = 0;
    // A capital R is rare in scripts, and one look for it is quicker than one for the whole prefix.
    for (size_t r = code.find('R', 1); r != std::string_view::npos; r = code.find('R', r + 1)) {
        if (code[r - 1] != '_' || r + 1 == code.size() || code[r + 1] != '_')
            continue;
        const size_t at = r - 1;
        for (size_t i = 0; i < std::size(kRuntimeNames); ++i) {
            const std::string_view name = kRuntimeNames[i];
            // Locals of the script that would clash are renamed "_R_local_...", and the helpers' own locals have
            // names of their own ("_R_limit", "_R_up1"); a function's name is followed by its call's bracket, or by
            // the brace of the table that it adopts.
            const size_t after = at + name.size();
            if (code.compare(at, name.size(), name) == 0 && after < code.size() &&
                (code[after] == '(' || code[after] == '{')) {
                used |= 1u << i;
                break;
            }
        }
    }
    return used;
}

/// The head of the chunk, which receives the run-time functions that the body uses.
std::string ChunkHead(unsigned used)
{
    std::string head = "local ";
    for (size_t i = 0; i < std::size(kRuntimeNames); ++i) {
        if ((used & (1u << i)) == 0)
            continue;
        if (head.size() > 6)
            head += ',';
        head += kRuntimeNames[i];
    }
    return used == 0 ? std::string() : head + "=... ";
}

class Parser {
public:
    explicit Parser(std::string_view source) : m_Lexer(source) { Advance(); }

    Translation Chunk()
    {
        m_Functions.emplace_back();
        const std::string body = Block();
        if (m_Token.kind != Token::Kind::End)
            Fail("<eof> expected");
        const unsigned used = RuntimeUsed(body);
        return {Join(ChunkHead(used), "return function() ", body, " end"), used};
    }

private:
    struct Local {
        std::string name;
        bool assigned = false;
    };

    struct Function {
        std::vector<Local> locals;
        std::vector<std::string> captures; ///< what each upvalue copies, as the enclosing function spells it
        int loops = 0;

        Local* Find(const std::string& name)
        {
            const auto local = std::ranges::find(locals.rbegin(), locals.rend(), name, &Local::name);
            return local == locals.rend() ? nullptr : &*local;
        }
    };

    /// Keeps hostile nesting from exhausting the machine's stack.
    struct Nesting {
        explicit Nesting(Parser& parser) : depth(parser.m_nDepth)
        {
            if (++depth > kMaxNesting)
                parser.Fail("too deeply nested");
        }
        ~Nesting() { --depth; }
        int& depth;
    };

    // Tokens

    [[noreturn]] void Fail(std::string_view message) const
    {
        throw SyntaxError{m_Token.line,
                          fmt::format("{}; last token read: `{}'", message, m_Token.Written().substr(0, 40))};
    }

    void Advance()
    {
        if (!m_Ahead) {
            m_Lexer.Next(m_Token);
            return;
        }
        m_Token = std::move(*m_Ahead);
        m_Ahead.reset();
    }

    const Token& LookAhead()
    {
        if (!m_Ahead)
            m_Lexer.Next(m_Ahead.emplace());
        return *m_Ahead;
    }

    bool Accept(Symbol symbol)
    {
        const bool found = m_Token.Is(symbol);
        if (found)
            Advance();
        return found;
    }

    void Expect(Symbol symbol)
    {
        if (!Accept(symbol))
            Fail(fmt::format("`{}' expected", symbol.text));
    }

    std::string Name()
    {
        if (m_Token.kind != Token::Kind::Name)
            Fail("<name> expected");
        std::string name = std::move(m_Token.text);
        Advance();
        return name;
    }

    /// The line ends that bring the output down to the current token.
    std::string LineEnds()
    {
        std::string code;
        AppendLineEnds(code);
        return code;
    }

    void AppendLineEnds(std::string& code)
    {
        code.append(static_cast<size_t>(m_Token.line - std::exchange(m_nLine, m_Token.line)), '\n');
    }

    // Names

    std::string Declare(const std::string& name)
    {
        m_Functions.back().locals.push_back({name});
        return LocalName(name);
    }

    /// The name as the function at `level` spells it. A local of a function further out is out of reach.
    std::string Resolve(std::string name, size_t level, std::string_view complaint)
    {
        if (m_Functions[level].Find(name))
            return LocalName(std::move(name));
        for (size_t outer = 0; outer < level; ++outer) {
            if (m_Functions[outer].Find(name))
                Fail(fmt::format("{} (`{}')", complaint, name));
        }
        if (!IsTaken(name))
            return name;
        std::string global = "_ENV";
        AppendFieldAccess(global, name);
        return global;
    }

    std::string Variable(std::string name)
    {
        return Resolve(std::move(name), m_Functions.size() - 1, "cannot access a variable in outer scope");
    }

    std::string Upvalue(const std::string& name)
    {
        constexpr std::string_view kOutOfReach = "upvalue must be global or local to immediately outer scope";
        if (m_Functions.back().Find(name))
            Fail(kOutOfReach);
        if (m_Functions.size() == 1)
            Fail("cannot access upvalue in main");
        const std::string source = Resolve(name, m_Functions.size() - 2, kOutOfReach);
        auto& captures = m_Functions.back().captures;
        const size_t index = std::ranges::find(captures, source) - captures.begin();
        if (index == captures.size())
            captures.push_back(source);
        return fmt::format("_R_up{}", index);
    }

    // Expressions

    Expression Expr(int limit = 0)
    {
        const Nesting nesting(*this);
        return Operators(Operand(), limit);
    }

    /// The operand and the binary operators that follow it, as far as they bind tighter than the limit.
    Expression Operators(Expression left, int limit)
    {
        while (true) {
            if (m_Token.kind != Token::Kind::Symbol || !MayBeBinaryOperator(m_Token.symbol))
                return left;
            const auto op = std::ranges::find(kBinaryOperators, m_Token.symbol, &BinaryOperator::code);
            if (op == std::end(kBinaryOperators) || op->left <= limit)
                return left;
            Advance();
            left = op->symbol == ".." ? Concatenation(std::move(left), op->left)
                                      : Binary(std::move(left), *op, Expr(op->right));
        }
    }

    /// Whether a binary operator follows that binds tighter than the limit.
    bool OperatorFollows(int limit) const
    {
        if (m_Token.kind != Token::Kind::Symbol || !MayBeBinaryOperator(m_Token.symbol))
            return false;
        const auto op = std::ranges::find(kBinaryOperators, m_Token.symbol, &BinaryOperator::code);
        return op != std::end(kBinaryOperators) && op->left > limit;
    }

    /// `..` binds to the right, but the run-time joins a whole chain at once, so the operands are read one after the
    /// other: a long chain is no deeper than one of them.
    Expression Concatenation(Expression first, int priority)
    {
        std::string code = AsValue(std::move(first));
        Expression last = Expr(priority);
        while (Accept("..")) {
            code += ',';
            code += AsValue(std::move(last));
            last = Expr(priority);
        }
        code += ',';
        code += AsSingleValue(std::move(last));
        return {std::move(code), Form::Concatenation};
    }

    Expression Operand()
    {
        const int lineEnds = m_Token.line - std::exchange(m_nLine, m_Token.line);
        Expression operand = BareOperand();
        if (lineEnds > 0)
            operand.code.insert(0, static_cast<size_t>(lineEnds), '\n');
        return operand;
    }

    Expression BareOperand()
    {
        if (m_Token.kind == Token::Kind::Number) {
            Expression number;
            AppendFloatLiteral(number.code, m_Token);
            Advance();
            return number;
        }
        if (m_Token.kind == Token::Kind::String) {
            Expression text{Quoted(m_Token.text)};
            Advance();
            return text;
        }
        if (m_Token.Is("{"))
            return Constructor();
        if (Accept("nil"))
            return {"nil"};
        if (Accept("function"))
            return {FunctionBody(false)};
        if (Accept("not"))
            return {"not " + AsCondition(Expr(kUnaryPriority)), Form::Plain, Yields::Boolean};
        if (Accept("-"))
            return {"- " + AsValue(Expr(kUnaryPriority))};
        if (Accept("("))
            return Parenthesised();
        if (m_Token.kind != Token::Kind::Name && !m_Token.Is("%"))
            Fail("<expression> expected");
        return VariableOrCall();
    }

    Expression Parenthesised()
    {
        Expression inner = Expr();
        Expect(")");
        // In Lua 4.0 parentheses do not cut a call down to one result.
        if (inner.form == Form::Call)
            return inner;
        const Yields yields = inner.yields;
        return {Join("(", AsCondition(std::move(inner)), ")"), Form::Plain, yields};
    }

    Expression VariableOrCall()
    {
        Expression e = Accept("%") ? Expression{Upvalue(Name())} : Expression{Variable(Name()), Form::Variable};
        while (true) {
            if (Accept(".")) {
                AppendFieldAccess(e.code, Name());
                e.form = Form::Variable;
            } else if (Accept("[")) {
                e.code += Index();
                e.form = Form::Variable;
            } else if (Accept(":")) {
                const std::string method = Name();
                if (IsTaken(method))
                    e.code = fmt::format("_R_method({},\"{}\")", e.code, method);
                else
                    e.code += ':' + method;
                e.code += Arguments();
                e.form = Form::Call;
            } else if (m_Token.Is("(") || m_Token.Is("{") || m_Token.kind == Token::Kind::String) {
                e.code += Arguments();
                e.form = Form::Call;
            } else {
                return e;
            }
        }
    }

    std::string Index()
    {
        // A key written as a whole number alone is the same key as the integer, which the interpreter reads without
        // its float parser and looks up directly; the tag methods are given the float all the same.
        std::string key;
        if (m_Token.kind == Token::Kind::Number && IsExactWhole(m_Token.number) && LookAhead().Is("]")) {
            char digits[24];
            const char* end = std::to_chars(digits, std::end(digits), static_cast<int64_t>(m_Token.number)).ptr;
            key = Join("[", LineEnds(), std::string_view(digits, static_cast<size_t>(end - digits)), "]");
            Advance();
        } else {
            key = Join("[", AsValue(Expr()), "]");
        }
        Expect("]");
        return key;
    }

    std::string Arguments()
    {
        if (m_Token.Is("{") || m_Token.kind == Token::Kind::String)
            return Join("(", AsValue(Operand()), ")");
        Expect("(");
        std::string list = m_Token.Is(")") ? std::string("()") : Join("(", ExpressionList().code, ")");
        Expect(")");
        return list;
    }

    /// A list of one keeps that expression's form.
    Expression ExpressionList()
    {
        Expression first = Expr();
        Expression list{.form = IsConstructor(first) ? Form::Plain : first.form};
        list.code = AsValue(std::move(first));
        while (Accept(",")) {
            list.code += ',';
            list.code += AsValue(Expr());
            list.form = Form::Plain;
        }
        return list;
    }

    Expression Constructor()
    {
        Expression table;
        table.depth = ConstructorInto(table.code);
        table.form = table.depth > 0 ? Form::Tree : Form::Table;
        return table;
    }

    /// Appends the constructor to the code and answers how far below it its deepest constructor lies: 0 for a plain
    /// table, more for a tree.
    int ConstructorInto(std::string& code)
    {
        Expect("{");
        code += '{';
        int depth = 0;
        bool hasFields = false;
        const std::optional<bool> firstIsRecord = ConstructorPart(code, depth, hasFields);
        // Two empty parts differ, as "{;}" shows.
        if (Accept(";")) {
            const std::optional<bool> secondIsRecord = ConstructorPart(code, depth, hasFields);
            if (secondIsRecord && secondIsRecord == firstIsRecord)
                Fail("invalid constructor syntax");
        }
        Expect("}");
        code += '}';
        return depth;
    }

    /// Answers whether the fields had keys; nothing when there were none. A field that holds a constructor makes the
    /// table a tree, one level deeper than that constructor. The fields of both parts are one list, with commas only
    /// between them.
    std::optional<bool> ConstructorPart(std::string& fields, int& depth, bool& hasFields)
    {
        const auto atEnd = [this] { return m_Token.Is(";") || m_Token.Is("}"); };
        if (atEnd())
            return std::nullopt;
        const bool isRecord = m_Token.Is("[") || (m_Token.kind == Token::Kind::Name && LookAhead().Is("="));
        do {
            if (std::exchange(hasFields, true))
                fields += ',';
            if (isRecord) {
                if (Accept("[")) {
                    fields += Index();
                } else {
                    const std::string name = Name();
                    if (IsTaken(name))
                        AppendFieldAccess(fields, name);
                    else
                        fields += name;
                }
                fields += '=';
                Expect("=");
            }
            if (const std::optional<int> inner = FieldValue(fields))
                depth = std::max(depth, *inner + 1);
        } while (Accept(",") && !atEnd());
        return isRecord;
    }

    /// Appends a field's value and, when it is a constructor, answers its depth. A number or a constructor that no
    /// operator follows, as most values are, goes straight into the fields.
    std::optional<int> FieldValue(std::string& fields)
    {
        if (m_Token.kind == Token::Kind::Number || m_Token.Is("{")) {
            // What Expr would count.
            const Nesting nesting(*this);
            const size_t start = fields.size();
            const int lineEnds = m_Token.line - std::exchange(m_nLine, m_Token.line);
            if (lineEnds > 0)
                fields.append(static_cast<size_t>(lineEnds), '\n');
            std::optional<int> depth;
            if (m_Token.kind == Token::Kind::Number) {
                AppendFloatLiteral(fields, m_Token);
                Advance();
            } else {
                depth = ConstructorInto(fields);
            }
            if (!OperatorFollows(0))
                return depth;
            const Form form = !depth ? Form::Plain : (*depth > 0 ? Form::Tree : Form::Table);
            Expression operand{fields.substr(start), form, Yields::Value, depth.value_or(0)};
            fields.resize(start);
            return AppendValue(fields, Operators(std::move(operand), 0));
        }
        return AppendValue(fields, Expr());
    }

    static std::optional<int> AppendValue(std::string& fields, Expression&& value)
    {
        if (IsConstructor(value)) {
            fields += value.code;
            return value.depth;
        }
        fields += AsSingleValue(std::move(value));
        return std::nullopt;
    }

    std::string FunctionBody(bool isMethod)
    {
        m_Functions.emplace_back();
        std::string code = "function" + Parameters(isMethod);
        code += Block();
        code += End();
        const std::vector<std::string> captures = std::move(m_Functions.back().captures);
        m_Functions.pop_back();
        if (captures.empty())
            return code;

        // An upvalue is a copy, taken when the function is made.
        std::vector<std::string> copies;
        for (size_t i = 0; i < captures.size(); ++i)
            copies.push_back(fmt::format("_R_up{}", i));
        return fmt::format("(function({}) return {} end)({})", fmt::join(copies, ","), code, fmt::join(captures, ","));
    }

    std::string Parameters(bool isMethod)
    {
        std::vector<std::string> names;
        if (isMethod)
            names.push_back(Declare("self"));
        Expect("(");
        bool variadic = false;
        if (!m_Token.Is(")")) {
            do {
                variadic = Accept("...");
                names.push_back(variadic ? std::string("...") : Declare(Name()));
            } while (!variadic && Accept(","));
        }
        Expect(")");
        const std::string code = Join("(", CommaList(names), ") ");
        return variadic ? Join(code, "local ", Declare("arg"), "=_R_pack(...);") : code;
    }

    // Statements

    bool AtBlockEnd() const
    {
        return m_Token.kind == Token::Kind::End || m_Token.Is("end") || m_Token.Is("else") || m_Token.Is("elseif") ||
               m_Token.Is("until");
    }

    std::string Block()
    {
        const Nesting nesting(*this);
        const size_t outerLocals = m_Functions.back().locals.size();
        std::string code;
        for (bool last = false; !last && !AtBlockEnd();) {
            last = m_Token.Is("return") || m_Token.Is("break");
            AppendLineEnds(code);
            code += Statement();
            code += ';';
            Accept(";");
        }
        m_Functions.back().locals.resize(outerLocals);
        return code;
    }

    std::string End()
    {
        std::string code = LineEnds() + " end";
        Expect("end");
        return code;
    }

    std::string LoopBlock()
    {
        ++m_Functions.back().loops;
        std::string code = Block();
        --m_Functions.back().loops;
        return code;
    }

    std::string LoopBody()
    {
        Expect("do");
        std::string code = " do " + LoopBlock();
        return code += End();
    }

    std::string Statement()
    {
        using Rule = std::string (Parser::*)();
        static constexpr std::pair<uint64_t, Rule> kRules[] = {
            {SymbolCode("if"), &Parser::If},         {SymbolCode("while"), &Parser::While},
            {SymbolCode("do"), &Parser::Do},         {SymbolCode("for"), &Parser::For},
            {SymbolCode("repeat"), &Parser::Repeat}, {SymbolCode("function"), &Parser::NamedFunction},
            {SymbolCode("local"), &Parser::Locals},  {SymbolCode("return"), &Parser::Return},
            {SymbolCode("break"), &Parser::Break},
        };
        if (m_Token.kind == Token::Kind::Symbol) {
            for (const auto& [word, rule] : kRules) {
                if (m_Token.symbol == word) {
                    Advance();
                    return (this->*rule)();
                }
            }
        }
        if (m_Token.kind != Token::Kind::Name && !m_Token.Is("%"))
            Fail("<statement> expected");
        return AssignmentOrCall();
    }

    std::string AssignmentOrCall()
    {
        std::string code;
        do {
            const std::string root = m_Token.text;
            Expression target = VariableOrCall();
            if (target.form == Form::Call && code.empty())
                return std::move(target.code);
            if (target.form != Form::Variable)
                Fail("syntax error");
            if (Local* local = m_Functions.back().Find(root); local && IsLocalName(target.code, root))
                local->assigned = true;
            code += target.code + ',';
        } while (Accept(","));
        Expect("=");
        code.back() = '=';
        return code + ExpressionList().code;
    }

    std::string If()
    {
        std::string code;
        do {
            code += code.empty() ? "if " : " elseif ";
            code += AsCondition(Expr()) + " then ";
            Expect("then");
            code += Block();
        } while (Accept("elseif"));
        if (Accept("else"))
            code += " else " + Block();
        return code + End();
    }

    std::string While()
    {
        std::string code = "while " + AsCondition(Expr());
        return code += LoopBody();
    }

    std::string Do()
    {
        std::string code = "do " + Block();
        return code += End();
    }

    /// The condition does not see the body's locals.
    std::string Repeat()
    {
        std::string code = Join("repeat do ", LoopBlock(), " end until ");
        Expect("until");
        return code += AsCondition(Expr());
    }

    std::string For()
    {
        const size_t outerLocals = m_Functions.back().locals.size();
        const std::string name = Name();
        std::string code = Accept(",") ? TableLoop(name) : NumberLoop(name);
        m_Functions.back().locals.resize(outerLocals);
        return code;
    }

    std::string TableLoop(const std::string& key)
    {
        const std::string value = Name();
        if (Name() != "in")
            Fail("`in' expected");
        const std::string table = AsValue(Expr());
        Declare(key);
        Declare(value);
        const std::string body = LoopBody();
        return Join("for ", LocalName(key), ",", LocalName(value), " in _R_each(", table, ")", body);
    }

    std::string NumberLoop(const std::string& name)
    {
        Expect("=");
        const std::string first = AsValue(Expr());
        Expect(",");
        const std::string limit = AsValue(Expr());
        const bool hasStep = Accept(",");
        const std::string step = hasStep ? AsValue(Expr()) : std::string("1.0");
        const size_t slot = m_Functions.back().locals.size();
        const std::string counter = Declare(name);
        const std::string body = LoopBody();
        if (!m_Functions.back().locals[slot].assigned) {
            // A loop that starts at a float counts in floats, and turns the interpreter's own step, the integer 1,
            // into 1.0.
            if (!hasStep && IsFloatLiteral(first))
                return Join("for ", counter, "=", first, ",", limit, body);
            return Join("for ", counter, "=", first, ",", limit, ",", step, body);
        }

        // In Lua 4.0 the variable is the counter itself, so a body that assigns to it steers the loop.
        return fmt::format("do local {0},_R_limit,_R_step=_R_number({1}),_R_number({2}),_R_number({3},1) "
                           "while _R_step>0 and {0}<=_R_limit or _R_step<=0 and {0}>=_R_limit "
                           "do{4} {0}={0}+_R_step end end",
                           counter, first, limit, step, body);
    }

    std::string NamedFunction()
    {
        std::string code = Variable(Name());
        const bool isMethod = Accept(":");
        if (isMethod || Accept("."))
            AppendFieldAccess(code, Name());
        code += '=';
        return code += FunctionBody(isMethod);
    }

    std::string Locals()
    {
        std::vector<std::string> names;
        do
            names.push_back(Name());
        while (Accept(","));
        const std::string values = Accept("=") ? '=' + ExpressionList().code : std::string();
        for (std::string& name : names)
            name = Declare(name);
        return Join("local ", CommaList(names), values);
    }

    std::string Return()
    {
        if (AtBlockEnd() || m_Token.Is(";"))
            return "return";
        const Expression results = ExpressionList();
        // A pending <close> forbids a tail call, which would turn endless recursion from an error into a hang.
        return Join(results.form == Form::Call ? "local _R_frame<close> return " : "return ", results.code);
    }

    std::string Break()
    {
        if (m_Functions.back().loops == 0)
            Fail("no loop to break");
        return "break";
    }

    Lexer m_Lexer;
    Token m_Token;
    std::optional<Token> m_Ahead;
    std::vector<Function> m_Functions;
    int m_nLine = 1;
    int m_nDepth = 0;
};

} // namespace

Translation Translate(std::string_view source)
{
    return Parser(source).Chunk();
}

} // namespace lua4
