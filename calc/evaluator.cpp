#include "calc/evaluator.h"

#include "calc/bit_operations.h"
#include "calc/expression_scanner.h"

#define exprtk_disable_string_capabilities
#include <exprtk.hpp>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <iterator>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

// Every integer below 2^64 in magnitude is exact only with a significand of 64 bits (the x87 extended type).
static_assert(std::numeric_limits<long double>::digits >= 64,
              "long double must have a 64-bit significand, so that every 64-bit integer is exact");

// On long double the library compares equal() and not_equal() within 1e-12; they keep the 1e-10 of double.
namespace exprtk::details::numeric::details
{
inline long double equal_impl(const long double v0, const long double v1, real_type_tag)
{
    const long double tolerance = 1e-10;
    const long double scale = std::max(1.0L, std::max(std::fabs(v0), std::fabs(v1)));
    return std::fabs(v0 - v1) <= scale * tolerance ? 1 : 0;
}

inline long double nequal_impl(const long double v0, const long double v1, real_type_tag)
{
    return 1 - equal_impl(v0, v1, real_type_tag());
}

// Powers of two and of ten give their exponent exactly, as on double: the library's log2 divides by ln 2 as a
// double, and the C library's log10 on long double misses some powers of ten by a unit of the last place.
inline long double log2_impl(const long double v, real_type_tag)
{
    return std::log2(v);
}

inline long double log10_impl(const long double v, real_type_tag)
{
    const long double logarithm = std::log10(v);
    // Up to 10^27 every power of ten is exact in a 64-bit significand. A negative power has no exact value: the
    // number read for 0.001 lies within a unit or two of the last place of it, and its logarithm is -3 then.
    const long double exponent = std::round(logarithm);
    if (std::fabs(exponent) > 27)
        return logarithm;
    const bool power = exponent >= 0
                           ? std::pow(10.0L, exponent) == v
                           : std::fabs(v * std::pow(10.0L, -exponent) - 1) <= 2 * std::numeric_limits<long double>::epsilon();
    return power ? exponent : logarithm;
}
}

namespace
{
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// The constants as the library defines them on double, so that every text that uses them gives what it gave there.
const long double kPi = 3.141592653589793;
const long double kEpsilon = 1e-10;
const int kMaxNestedVectorSizes = 4;
// Sizes of defined vectors evaluated for one expression, nested ones included; each is
// compiled on its own, so a text full of them would otherwise take long to refuse.
const int kMaxVectorSizeEvaluations = 64;

// One thread for the whole program that stops loops of an evaluation running past its time limit.
class LoopWatchdog
{
public:
    LoopWatchdog() : m_thread([this]() { Run(); }) {}

    ~LoopWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wakeUp.notify_one();
        m_thread.join();
    }

    void Arm(exprtk::loop_runtime_check& check, std::chrono::steady_clock::time_point deadline)
    {
        bool idle = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_check = &check;
            m_deadline = deadline;
            idle = !m_waitingForDeadline;
        }
        // A thread already waiting for an earlier deadline sees this one when it wakes.
        if (idle)
            m_wakeUp.notify_one();
    }

    void Disarm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_check = nullptr;
    }

private:
    // Sleeps without a deadline while no evaluation runs, so an idle program is never woken.
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stopping)
        {
            if (!m_check)
            {
                m_waitingForDeadline = false;
                m_wakeUp.wait(lock);
            }
            else if (std::chrono::steady_clock::now() >= m_deadline)
            {
                // Every running loop compares its count against this limit on each pass.
                *static_cast<volatile exprtk::details::_uint64_t*>(&m_check->max_loop_iterations) = 0;
                m_check = nullptr;
            }
            else
            {
                m_waitingForDeadline = true;
                m_wakeUp.wait_until(lock, m_deadline);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    exprtk::loop_runtime_check* m_check = nullptr;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_stopping = false;
    bool m_waitingForDeadline = false;
    std::thread m_thread;
};

LoopWatchdog& Watchdog()
{
    static LoopWatchdog watchdog;
    return watchdog;
}

class ArmedWatchdog
{
public:
    ArmedWatchdog(exprtk::loop_runtime_check& check, std::chrono::steady_clock::time_point deadline)
    {
        Watchdog().Arm(check, deadline);
    }
    ~ArmedWatchdog() { Watchdog().Disarm(); }
    ArmedWatchdog(const ArmedWatchdog&) = delete;
    ArmedWatchdog& operator=(const ArmedWatchdog&) = delete;
};

// What one expression may still spend, the evaluations of its vector sizes included.
struct Budget
{
    std::chrono::steady_clock::time_point deadline;
    int sizeEvaluationsLeft;
};

// A bit function as the library calls it.
class UnaryBitCall final : public exprtk::ifunction<long double>
{
public:
    explicit UnaryBitCall(const UnaryBitFunction& function)
        : exprtk::ifunction<long double>(1), m_function(function)
    {
    }
    const char* Name() const { return m_function.name; }
    long double operator()(const long double& value) override { return m_function.apply(value); }

private:
    UnaryBitFunction m_function;
};

class BinaryBitCall final : public exprtk::ifunction<long double>
{
public:
    explicit BinaryBitCall(const BinaryBitFunction& function)
        : exprtk::ifunction<long double>(2), m_function(function)
    {
    }
    const char* Name() const { return m_function.name; }
    long double operator()(const long double& left, const long double& right) override
    {
        return m_function.apply(left, right);
    }

private:
    BinaryBitFunction m_function;
};

bool IsSymbol(const exprtk::lexer::token& token, const char* name)
{
    return token.type == exprtk::lexer::token::e_symbol && exprtk::details::imatch(token.value, std::string(name));
}

// The names that the program adds to the library's for one text and the sizes of its vectors: the bit
// functions and, after a calculation, `ans`. A name that the text defines itself ("var name") is left to
// it: defined twice, the text would not parse.
class ProgramNames
{
public:
    explicit ProgramNames(std::optional<long double> lastResult) : m_lastResult(lastResult) {}

    // The names that the text's tokens define, to be left to it.
    void TakeDefinedNames(exprtk::lexer::generator& lexer)
    {
        for (std::size_t i = 0; i + 1 < lexer.size(); ++i)
            if (IsSymbol(lexer[i], "var") && lexer[i + 1].type == exprtk::lexer::token::e_symbol)
                m_definedByText.push_back(lexer[i + 1].value);
    }

    void AddTo(exprtk::symbol_table<long double>& symbolTable) const
    {
        // Stateless, so shared by every evaluation.
        static std::vector<UnaryBitCall> unaryCalls(std::begin(kUnaryBitFunctions), std::end(kUnaryBitFunctions));
        static std::vector<BinaryBitCall> binaryCalls(std::begin(kBinaryBitFunctions), std::end(kBinaryBitFunctions));
        for (UnaryBitCall& call : unaryCalls)
            if (!DefinedByText(call.Name()))
                symbolTable.add_function(call.Name(), call);
        for (BinaryBitCall& call : binaryCalls)
            if (!DefinedByText(call.Name()))
                symbolTable.add_function(call.Name(), call);
        if (m_lastResult && !DefinedByText("ans"))
            symbolTable.add_constant("ans", *m_lastResult);
    }

private:
    bool DefinedByText(const std::string& name) const
    {
        for (const std::string& defined : m_definedByText)
            if (exprtk::details::imatch(defined, name))
                return true;
        return false;
    }

    std::optional<long double> m_lastResult;
    std::vector<std::string> m_definedByText;
};

long double Evaluate(const std::string& text, int nesting, ProgramNames& names, Budget& budget);

// Sums the sizes of the vectors that the tokens define ("var name[size]"), each size
// evaluated on its own, so that a huge vector is refused before it is allocated; more
// sizes than the budget allows count as too many elements.
long double DefinedVectorElements(exprtk::lexer::generator& lexer, const std::string& text, int nesting,
                                  ProgramNames& names, Budget& budget)
{
    long double total = 0;
    const std::size_t count = lexer.size();
    for (std::size_t i = 0; i + 2 < count; ++i)
    {
        if (!IsSymbol(lexer[i], "var") || lexer[i + 1].type != exprtk::lexer::token::e_symbol ||
            lexer[i + 2].type != exprtk::lexer::token::e_lsqrbracket)
            continue;
        int depth = 0;
        std::size_t close = i + 2;
        for (; close < count; ++close)
        {
            const auto type = lexer[close].type;
            if (type == exprtk::lexer::token::e_lsqrbracket)
                ++depth;
            else if (type == exprtk::lexer::token::e_rsqrbracket && --depth == 0)
                break;
        }
        if (close >= count)
            break;
        if (budget.sizeEvaluationsLeft-- <= 0)
            return std::numeric_limits<long double>::infinity();
        const std::size_t begin = lexer[i + 2].position + 1;
        const std::string sizeText = text.substr(begin, lexer[close].position - begin);
        // A size refused here must not reach the parser, which would define its vectors
        // anyway; a size that does not evaluate for another reason fails to parse too.
        const long double size = Evaluate(sizeText, nesting + 1, names, budget);
        if (size != size)
            return std::numeric_limits<long double>::infinity();
        total += size;
    }
    return total;
}

// The names the whole text defines are taken at the outermost nesting, before any size is evaluated.
long double Evaluate(const std::string& text, int nesting, ProgramNames& names, Budget& budget)
{
    if (nesting > kMaxNestedVectorSizes)
        return kNaN;
    exprtk::lexer::generator lexer;
    if (lexer.process(text))
    {
        if (nesting == 0)
            names.TakeDefinedNames(lexer);
        if (DefinedVectorElements(lexer, text, nesting, names, budget) > kMaxVectorElements)
            return kNaN;
    }

    // Outlives the expression, whose loops keep a pointer to it.
    exprtk::loop_runtime_check loopCheck;
    loopCheck.loop_set = exprtk::loop_runtime_check::e_all_loops;
    loopCheck.max_loop_iterations = std::numeric_limits<exprtk::details::_uint64_t>::max();

    exprtk::symbol_table<long double> symbolTable;
    symbolTable.add_constant("pi", kPi);
    symbolTable.add_constant("epsilon", kEpsilon);
    symbolTable.add_infinity();
    names.AddTo(symbolTable);
    exprtk::expression<long double> expression;
    expression.register_symbol_table(symbolTable);
    exprtk::parser<long double> parser;
    parser.register_loop_runtime_check(loopCheck);

    try
    {
        parser.compile(text, expression);
        ArmedWatchdog watchdog(loopCheck, budget.deadline);
        return expression.value();
    }
    catch (const std::runtime_error&)
    {
        return kNaN;
    }
    catch (const std::bad_alloc&)
    {
        return kNaN;
    }
}
}

long double EvaluateExpression(const std::string& text, std::optional<long double> lastResult)
{
    const std::optional<std::string> libraryText = TextForLibrary(text);
    if (!libraryText)
        return kNaN;
    // Loops in the sizes of vectors share the time limit with the expression itself.
    Budget budget{std::chrono::steady_clock::now() + kEvaluationTimeLimit, kMaxVectorSizeEvaluations};
    ProgramNames names(lastResult);
    return Evaluate(*libraryText, 0, names, budget);
}
