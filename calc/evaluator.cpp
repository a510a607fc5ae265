#include "calc/evaluator.h"

#define exprtk_disable_string_capabilities
#include <exprtk.hpp>

#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const int kMaxNestedVectorSizes = 4;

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
    explicit ArmedWatchdog(exprtk::loop_runtime_check& check)
    {
        Watchdog().Arm(check, std::chrono::steady_clock::now() + kEvaluationTimeLimit);
    }
    ~ArmedWatchdog() { Watchdog().Disarm(); }
    ArmedWatchdog(const ArmedWatchdog&) = delete;
    ArmedWatchdog& operator=(const ArmedWatchdog&) = delete;
};

double Evaluate(const std::string& text, int nesting);

bool IsSymbol(const exprtk::lexer::token& token, const char* name)
{
    return token.type == exprtk::lexer::token::e_symbol && exprtk::details::imatch(token.value, std::string(name));
}

// Sums the sizes of the vectors that the text defines ("var name[size]"), each size
// evaluated on its own, so that a huge vector is refused before it is allocated.
double DefinedVectorElements(const std::string& text, int nesting)
{
    exprtk::lexer::generator lexer;
    if (!lexer.process(text))
        return 0;
    double total = 0;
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
        const std::size_t begin = lexer[i + 2].position + 1;
        const std::string sizeText = text.substr(begin, lexer[close].position - begin);
        const double size = Evaluate(sizeText, nesting + 1);
        // A size that does not evaluate is refused by the parser itself.
        if (size == size)
            total += size;
    }
    return total;
}

double Evaluate(const std::string& text, int nesting)
{
    if (nesting > kMaxNestedVectorSizes || DefinedVectorElements(text, nesting) > kMaxVectorElements)
        return kNaN;

    // Outlives the expression, whose loops keep a pointer to it.
    exprtk::loop_runtime_check loopCheck;
    loopCheck.loop_set = exprtk::loop_runtime_check::e_all_loops;
    loopCheck.max_loop_iterations = std::numeric_limits<exprtk::details::_uint64_t>::max();

    exprtk::symbol_table<double> symbolTable;
    symbolTable.add_constants();
    exprtk::expression<double> expression;
    expression.register_symbol_table(symbolTable);
    exprtk::parser<double> parser;
    parser.register_loop_runtime_check(loopCheck);

    try
    {
        parser.compile(text, expression);
        ArmedWatchdog watchdog(loopCheck);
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

double EvaluateExpression(const std::string& text)
{
    return Evaluate(text, 0);
}
