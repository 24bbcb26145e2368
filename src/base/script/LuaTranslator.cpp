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

/// An expression is the text at the end of the translation from `start` on, until what follows it is read; an
/// operator's operands are written one after the other, and what wraps one goes in around its text.
struct Expression {
    /// A constructor is its braces alone until it becomes a value, when the call that makes it a table of the old
    /// dialect goes in front. One that holds constructors, written bare, is a tree: its call adopts those too.
    enum class Form { Plain, Variable, Call, Concatenation, Or, Table, Tree };
    /// Conditions take any of these; elsewhere the booleans must be converted.
    enum class Yields { Value, ValueOrFalse, Boolean };

    size_t start = 0; ///< of a concatenation, its operands follow with commas between them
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

bool IsConstructor(const Expression& e)
{
    return e.form == Form::Table || e.form == Form::Tree;
}

/// Puts the texts around the part of the code from `start` to `end`, and moves `end` past the second.
void Surround(std::string& code, size_t start, size_t& end, std::string_view before, std::string_view after)
{
    code.insert(end, after);
    code.insert(start, before);
    end += before.size() + after.size();
}

/// These make the expression that ends at `end` a condition, a value or a single value.
void AsCondition(std::string& code, Expression& e, size_t& end)
{
    switch (e.form) {
    case Form::Concatenation: Surround(code, e.start, end, "_R_concat(", ")"); break;
    // After the line ends, so that the call is on the line of its brace.
    case Form::Table: Surround(code, code.find('{', e.start), end, "_R_table", {}); break;
    // The call is told how deep the constructors go, so that it need not look inside the deepest.
    case Form::Tree: {
        char depth[16] = {','};
        char* const after = std::to_chars(depth + 1, std::end(depth) - 1, e.depth).ptr;
        *after = ')';
        Surround(code, code.find('{', e.start), end, "_R_tree(", {depth, static_cast<size_t>(after + 1 - depth)});
        break;
    }
    default: break;
    }
}

void AsValue(std::string& code, Expression& e, size_t& end)
{
    switch (e.yields) {
    case Yields::Boolean: Surround(code, e.start, end, "((", ") and 1.0 or nil)"); break;
    case Yields::ValueOrFalse: Surround(code, e.start, end, "((", ") or nil)"); break;
    default: AsCondition(code, e, end); break;
    }
}

/// At the end of a list a call would give all its results.
void AsSingleValue(std::string& code, Expression& e, size_t& end)
{
    if (e.form == Form::Call)
        Surround(code, e.start, end, "(", ")");
    else
        AsValue(code, e, end);
}

void AppendQuoted(std::string& code, std::string_view text)
{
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
    explicit Parser(std::string_view source) : m_Lexer(source)
    {
        // The translation is somewhat longer than the source.
        m_Code.reserve(source.size() + source.size() / 2 + 64);
        Advance();
    }

    Translation Chunk()
    {
        m_Functions.emplace_back();
        constexpr std::string_view kOpening = "return function() ";
        m_Code += kOpening;
        Block();
        if (m_Token.kind != Token::Kind::End)
            Fail("<eof> expected");
        const unsigned used = RuntimeUsed(std::string_view(m_Code).substr(kOpening.size()));
        m_Code += " end";
        m_Code.insert(0, ChunkHead(used));
        return {std::move(m_Code), used};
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

        Local* Find(std::string_view name)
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

    /// Writes the line ends that bring the output down to the current token.
    void LineEnds() { m_Code.append(static_cast<size_t>(m_Token.line - std::exchange(m_nLine, m_Token.line)), '\n'); }

    // The expression that the code ends with, made a condition, a value or a single value.

    void TailCondition(Expression& e)
    {
        size_t end = m_Code.size();
        AsCondition(m_Code, e, end);
    }

    void TailValue(Expression& e)
    {
        size_t end = m_Code.size();
        AsValue(m_Code, e, end);
    }

    void TailSingleValue(Expression& e)
    {
        size_t end = m_Code.size();
        AsSingleValue(m_Code, e, end);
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
            if (op->symbol == "..")
                left = Concatenation(left, op->left);
            else if (op->symbol == "and" || op->symbol == "or")
                left = Logical(left, op->symbol, op->right);
            else
                left = Binary(left, *op);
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

    Expression Binary(Expression left, const BinaryOperator& op)
    {
        TailValue(left);
        // Lua 4.0 has no power of its own: the math library lends numbers a "pow" tag method.
        if (op.symbol == "^") {
            m_Code.insert(left.start, "_R_pow(");
            m_Code += ',';
            Expression right = Expr(op.right);
            TailSingleValue(right);
            m_Code += ')';
            return {left.start};
        }
        m_Code += ' ';
        m_Code += op.symbol;
        m_Code += ' ';
        Expression right = Expr(op.right);
        TailValue(right);
        const bool compares = std::string_view("=~<>").find(op.symbol.front()) != std::string_view::npos;
        return {left.start, Form::Plain, compares ? Yields::Boolean : Yields::Value};
    }

    /// How the operands are written depends on what both yield, so the left one is wrapped once the right one is read.
    Expression Logical(Expression left, std::string_view symbol, int priority)
    {
        size_t leftEnd = m_Code.size();
        m_Code += ' ';
        m_Code += symbol;
        m_Code += ' ';
        Expression right = Expr(priority);
        size_t rightEnd = m_Code.size();

        const bool isAnd = symbol == "and";
        const bool boolean = right.yields == Yields::Boolean && (isAnd || left.yields == Yields::Boolean);
        // Either side may become the result, so neither may be `true`. The right side is wrapped first, since
        // wrapping the left one moves it.
        const bool unboolean = !isAnd && !boolean;
        if (unboolean && right.yields == Yields::Boolean) {
            Surround(m_Code, right.start, rightEnd, "((", ") and 1.0)");
            right.form = Form::Plain;
            right.yields = Yields::ValueOrFalse;
        }
        AsCondition(m_Code, right, rightEnd);
        if (unboolean && left.yields == Yields::Boolean) {
            Surround(m_Code, left.start, leftEnd, "((", ") and 1.0)");
            left.form = Form::Plain;
            left.yields = Yields::ValueOrFalse;
        }
        const bool mayBeFalse = right.yields != Yields::Value || (isAnd && left.yields != Yields::Value);
        if (isAnd && left.form == Form::Or)
            Surround(m_Code, left.start, leftEnd, "(", ")");
        else
            AsCondition(m_Code, left, leftEnd);
        return {left.start, isAnd ? Form::Plain : Form::Or,
                boolean ? Yields::Boolean : (mayBeFalse ? Yields::ValueOrFalse : Yields::Value)};
    }

    /// `..` binds to the right, but the run-time joins a whole chain at once, so the operands are read one after the
    /// other: a long chain is no deeper than one of them.
    Expression Concatenation(Expression first, int priority)
    {
        TailValue(first);
        m_Code += ',';
        Expression last = Expr(priority);
        while (Accept("..")) {
            TailValue(last);
            m_Code += ',';
            last = Expr(priority);
        }
        TailSingleValue(last);
        return {first.start, Form::Concatenation};
    }

    Expression Operand()
    {
        const size_t start = m_Code.size();
        LineEnds();
        Expression operand = BareOperand();
        operand.start = start;
        return operand;
    }

    Expression BareOperand()
    {
        const size_t start = m_Code.size();
        if (m_Token.kind == Token::Kind::Number) {
            AppendFloatLiteral(m_Code, m_Token);
            Advance();
            return {start};
        }
        if (m_Token.kind == Token::Kind::String) {
            AppendQuoted(m_Code, m_Token.text);
            Advance();
            return {start};
        }
        if (m_Token.Is("{"))
            return Constructor();
        if (Accept("nil")) {
            m_Code += "nil";
            return {start};
        }
        if (Accept("function")) {
            FunctionBody(false);
            return {start};
        }
        if (Accept("not")) {
            m_Code += "not ";
            Expression operand = Expr(kUnaryPriority);
            TailCondition(operand);
            return {start, Form::Plain, Yields::Boolean};
        }
        if (Accept("-")) {
            m_Code += "- ";
            Expression operand = Expr(kUnaryPriority);
            TailValue(operand);
            return {start};
        }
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
        size_t end = m_Code.size();
        AsCondition(m_Code, inner, end);
        Surround(m_Code, inner.start, end, "(", ")");
        return {inner.start, Form::Plain, inner.yields};
    }

    Expression VariableOrCall()
    {
        Expression e{m_Code.size()};
        if (Accept("%")) {
            m_Code += Upvalue(Name());
        } else {
            m_Code += Variable(Name());
            e.form = Form::Variable;
        }
        while (true) {
            if (Accept(".")) {
                AppendFieldAccess(m_Code, Name());
                e.form = Form::Variable;
            } else if (Accept("[")) {
                Index();
                e.form = Form::Variable;
            } else if (Accept(":")) {
                const std::string method = Name();
                if (IsTaken(method)) {
                    size_t end = m_Code.size();
                    Surround(m_Code, e.start, end, "_R_method(", Join(",\"", method, "\")"));
                } else {
                    m_Code += ':';
                    m_Code += method;
                }
                Arguments();
                e.form = Form::Call;
            } else if (m_Token.Is("(") || m_Token.Is("{") || m_Token.kind == Token::Kind::String) {
                Arguments();
                e.form = Form::Call;
            } else {
                return e;
            }
        }
    }

    void Index()
    {
        // A key written as a whole number alone is the same key as the integer, which the interpreter reads without
        // its float parser and looks up directly; the tag methods are given the float all the same.
        m_Code += '[';
        if (m_Token.kind == Token::Kind::Number && IsExactWhole(m_Token.number) && LookAhead().Is("]")) {
            char digits[24];
            const char* end = std::to_chars(digits, std::end(digits), static_cast<int64_t>(m_Token.number)).ptr;
            LineEnds();
            m_Code.append(digits, static_cast<size_t>(end - digits));
            Advance();
        } else {
            Expression key = Expr();
            TailValue(key);
        }
        m_Code += ']';
        Expect("]");
    }

    void Arguments()
    {
        if (m_Token.Is("{") || m_Token.kind == Token::Kind::String) {
            m_Code += '(';
            Expression argument = Operand();
            TailValue(argument);
            m_Code += ')';
            return;
        }
        Expect("(");
        m_Code += '(';
        if (!m_Token.Is(")"))
            ExpressionList();
        m_Code += ')';
        Expect(")");
    }

    /// A list of one keeps that expression's form.
    Expression ExpressionList()
    {
        Expression first = Expr();
        Expression list{first.start, IsConstructor(first) ? Form::Plain : first.form};
        TailValue(first);
        while (Accept(",")) {
            m_Code += ',';
            Expression next = Expr();
            TailValue(next);
            list.form = Form::Plain;
        }
        return list;
    }

    Expression Constructor()
    {
        Expression table{m_Code.size()};
        table.depth = ConstructorInto();
        table.form = table.depth > 0 ? Form::Tree : Form::Table;
        return table;
    }

    /// Writes the constructor and answers how far below it its deepest constructor lies: 0 for a plain table, more
    /// for a tree.
    int ConstructorInto()
    {
        Expect("{");
        m_Code += '{';
        int depth = 0;
        bool hasFields = false;
        const std::optional<bool> firstIsRecord = ConstructorPart(depth, hasFields);
        // Two empty parts differ, as "{;}" shows.
        if (Accept(";")) {
            const std::optional<bool> secondIsRecord = ConstructorPart(depth, hasFields);
            if (secondIsRecord && secondIsRecord == firstIsRecord)
                Fail("invalid constructor syntax");
        }
        Expect("}");
        m_Code += '}';
        return depth;
    }

    /// Answers whether the fields had keys; nothing when there were none. A field that holds a constructor makes the
    /// table a tree, one level deeper than that constructor. The fields of both parts are one list, with commas only
    /// between them.
    std::optional<bool> ConstructorPart(int& depth, bool& hasFields)
    {
        const auto atEnd = [this] { return m_Token.Is(";") || m_Token.Is("}"); };
        if (atEnd())
            return std::nullopt;
        const bool isRecord = m_Token.Is("[") || (m_Token.kind == Token::Kind::Name && LookAhead().Is("="));
        do {
            if (std::exchange(hasFields, true))
                m_Code += ',';
            if (isRecord) {
                if (Accept("[")) {
                    Index();
                } else {
                    const std::string name = Name();
                    if (IsTaken(name))
                        AppendFieldAccess(m_Code, name);
                    else
                        m_Code += name;
                }
                m_Code += '=';
                Expect("=");
            }
            if (const std::optional<int> inner = FieldValue())
                depth = std::max(depth, *inner + 1);
        } while (Accept(",") && !atEnd());
        return isRecord;
    }

    /// Writes a field's value and, when it is a constructor, answers its depth. A number or a constructor that no
    /// operator follows, as most values are, stands as it is written.
    std::optional<int> FieldValue()
    {
        if (m_Token.kind == Token::Kind::Number || m_Token.Is("{")) {
            // What Expr would count.
            const Nesting nesting(*this);
            const size_t start = m_Code.size();
            LineEnds();
            std::optional<int> depth;
            if (m_Token.kind == Token::Kind::Number) {
                AppendFloatLiteral(m_Code, m_Token);
                Advance();
            } else {
                depth = ConstructorInto();
            }
            if (!OperatorFollows(0))
                return depth;
            const Form form = !depth ? Form::Plain : (*depth > 0 ? Form::Tree : Form::Table);
            return Value(Operators({start, form, Yields::Value, depth.value_or(0)}, 0));
        }
        return Value(Expr());
    }

    /// A field's value: a constructor stays bare, for the call that adopts the table around it.
    std::optional<int> Value(Expression value)
    {
        if (IsConstructor(value))
            return value.depth;
        TailSingleValue(value);
        return std::nullopt;
    }

    void FunctionBody(bool isMethod)
    {
        const size_t start = m_Code.size();
        m_Functions.emplace_back();
        m_Code += "function";
        Parameters(isMethod);
        Block();
        End();
        const std::vector<std::string> captures = std::move(m_Functions.back().captures);
        m_Functions.pop_back();
        if (captures.empty())
            return;

        // An upvalue is a copy, taken when the function is made.
        std::vector<std::string> copies;
        for (size_t i = 0; i < captures.size(); ++i)
            copies.push_back(fmt::format("_R_up{}", i));
        size_t end = m_Code.size();
        Surround(m_Code, start, end, fmt::format("(function({}) return ", fmt::join(copies, ",")),
                 fmt::format(" end)({})", fmt::join(captures, ",")));
    }

    void Parameters(bool isMethod)
    {
        m_Code += '(';
        if (isMethod)
            m_Code += Declare("self");
        Expect("(");
        bool variadic = false;
        if (!m_Token.Is(")")) {
            do {
                if (m_Code.back() != '(')
                    m_Code += ',';
                variadic = Accept("...");
                m_Code += variadic ? std::string("...") : Declare(Name());
            } while (!variadic && Accept(","));
        }
        Expect(")");
        m_Code += ") ";
        if (variadic) {
            m_Code += "local ";
            m_Code += Declare("arg");
            m_Code += "=_R_pack(...);";
        }
    }

    // Statements

    bool AtBlockEnd() const
    {
        return m_Token.kind == Token::Kind::End || m_Token.Is("end") || m_Token.Is("else") || m_Token.Is("elseif") ||
               m_Token.Is("until");
    }

    void Block()
    {
        const Nesting nesting(*this);
        const size_t outerLocals = m_Functions.back().locals.size();
        for (bool last = false; !last && !AtBlockEnd();) {
            last = m_Token.Is("return") || m_Token.Is("break");
            LineEnds();
            Statement();
            m_Code += ';';
            Accept(";");
        }
        m_Functions.back().locals.resize(outerLocals);
    }

    void End()
    {
        LineEnds();
        m_Code += " end";
        Expect("end");
    }

    void LoopBlock()
    {
        ++m_Functions.back().loops;
        Block();
        --m_Functions.back().loops;
    }

    void LoopBody()
    {
        Expect("do");
        m_Code += " do ";
        LoopBlock();
        End();
    }

    void Statement()
    {
        using Rule = void (Parser::*)();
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
                    (this->*rule)();
                    return;
                }
            }
        }
        if (m_Token.kind != Token::Kind::Name && !m_Token.Is("%"))
            Fail("<statement> expected");
        AssignmentOrCall();
    }

    void AssignmentOrCall()
    {
        const size_t start = m_Code.size();
        do {
            const std::string root = m_Token.text;
            const Expression target = VariableOrCall();
            if (target.form == Form::Call && target.start == start)
                return;
            if (target.form != Form::Variable)
                Fail("syntax error");
            const std::string_view code = std::string_view(m_Code).substr(target.start);
            if (Local* local = m_Functions.back().Find(root); local && IsLocalName(code, root))
                local->assigned = true;
            m_Code += ',';
        } while (Accept(","));
        Expect("=");
        m_Code.back() = '=';
        ExpressionList();
    }

    void If()
    {
        bool first = true;
        do {
            m_Code += std::exchange(first, false) ? "if " : " elseif ";
            Expression condition = Expr();
            TailCondition(condition);
            m_Code += " then ";
            Expect("then");
            Block();
        } while (Accept("elseif"));
        if (Accept("else")) {
            m_Code += " else ";
            Block();
        }
        End();
    }

    void While()
    {
        m_Code += "while ";
        Expression condition = Expr();
        TailCondition(condition);
        LoopBody();
    }

    void Do()
    {
        m_Code += "do ";
        Block();
        End();
    }

    /// The condition does not see the body's locals.
    void Repeat()
    {
        m_Code += "repeat do ";
        LoopBlock();
        m_Code += " end until ";
        Expect("until");
        Expression condition = Expr();
        TailCondition(condition);
    }

    void For()
    {
        const size_t outerLocals = m_Functions.back().locals.size();
        const std::string name = Name();
        if (Accept(","))
            TableLoop(name);
        else
            NumberLoop(name);
        m_Functions.back().locals.resize(outerLocals);
    }

    void TableLoop(const std::string& key)
    {
        const std::string value = Name();
        if (Name() != "in")
            Fail("`in' expected");
        m_Code += "for ";
        m_Code += LocalName(key);
        m_Code += ',';
        m_Code += LocalName(value);
        m_Code += " in _R_each(";
        Expression table = Expr();
        TailValue(table);
        m_Code += ')';
        Declare(key);
        Declare(value);
        LoopBody();
    }

    /// The text of the value read next, taken out of the code.
    std::string TakeValue()
    {
        Expression e = Expr();
        TailValue(e);
        std::string text = m_Code.substr(e.start);
        m_Code.resize(e.start);
        return text;
    }

    void NumberLoop(const std::string& name)
    {
        Expect("=");
        const std::string first = TakeValue();
        Expect(",");
        const std::string limit = TakeValue();
        const bool hasStep = Accept(",");
        const std::string step = hasStep ? TakeValue() : std::string("1.0");
        const size_t slot = m_Functions.back().locals.size();
        const std::string counter = Declare(name);
        const size_t start = m_Code.size();
        // A loop that starts at a float counts in floats, and turns the interpreter's own step, the integer 1, into
        // 1.0.
        m_Code += !hasStep && IsFloatLiteral(first) ? Join("for ", counter, "=", first, ",", limit)
                                                    : Join("for ", counter, "=", first, ",", limit, ",", step);
        const size_t bodyStart = m_Code.size();
        LoopBody();
        if (!m_Functions.back().locals[slot].assigned)
            return;

        // In Lua 4.0 the variable is the counter itself, so a body that assigns to it steers the loop.
        const std::string body = m_Code.substr(bodyStart);
        m_Code.resize(start);
        m_Code += fmt::format("do local {0},_R_limit,_R_step=_R_number({1}),_R_number({2}),_R_number({3},1) "
                              "while _R_step>0 and {0}<=_R_limit or _R_step<=0 and {0}>=_R_limit "
                              "do{4} {0}={0}+_R_step end end",
                              counter, first, limit, step, body);
    }

    void NamedFunction()
    {
        m_Code += Variable(Name());
        const bool isMethod = Accept(":");
        if (isMethod || Accept("."))
            AppendFieldAccess(m_Code, Name());
        m_Code += '=';
        FunctionBody(isMethod);
    }

    void Locals()
    {
        std::vector<std::string> names;
        do
            names.push_back(Name());
        while (Accept(","));
        // The values do not see the new locals, which are declared after them.
        m_Code += "local ";
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0)
                m_Code += ',';
            m_Code += LocalName(names[i]);
        }
        if (Accept("=")) {
            m_Code += '=';
            ExpressionList();
        }
        for (const std::string& name : names)
            Declare(name);
    }

    void Return()
    {
        if (AtBlockEnd() || m_Token.Is(";")) {
            m_Code += "return";
            return;
        }
        const size_t start = m_Code.size();
        const Expression results = ExpressionList();
        // A pending <close> forbids a tail call, which would turn endless recursion from an error into a hang.
        m_Code.insert(start, results.form == Form::Call ? "local _R_frame<close> return " : "return ");
    }

    void Break()
    {
        if (m_Functions.back().loops == 0)
            Fail("no loop to break");
        m_Code += "break";
    }

    Lexer m_Lexer;
    Token m_Token;
    std::optional<Token> m_Ahead;
    std::vector<Function> m_Functions;
    std::string m_Code; ///< the translation so far
    int m_nLine = 1;
    int m_nDepth = 0;
};

} // namespace

Translation Translate(std::string_view source)
{
    return Parser(source).Chunk();
}

} // namespace lua4
