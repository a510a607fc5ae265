/*
 * Compiles and evaluates one text with the bare expression library, either with all objects made
 * anew or with the parser and symbol table kept between calls.
 */
#include "exprtk_floor.h"

#define exprtk_disable_string_capabilities
#include <exprtk.hpp>

double EvaluateWithFreshObjects(const std::string& text)
{
    exprtk::symbol_table<double> symbolTable;
    symbolTable.add_constants();
    exprtk::expression<double> expression;
    expression.register_symbol_table(symbolTable);
    exprtk::parser<double> parser;
    parser.compile(text, expression);
    return expression.value();
}

double EvaluateWithReusedParser(const std::string& text)
{
    static exprtk::symbol_table<double> symbolTable;
    static exprtk::parser<double> parser;
    static bool ready = false;
    if (!ready)
    {
        symbolTable.add_constants();
        ready = true;
    }
    // The expression is still made per call; the kept table and parser are shared state, so calls
    // must not overlap.
    exprtk::expression<double> expression;
    expression.register_symbol_table(symbolTable);
    parser.compile(text, expression);
    return expression.value();
}
