// The evaluation's document kinds: letters, contracts, invoices, e-mail threads, minutes, bank and
// insurance correspondence, and plain business text with nothing identifying in it.
import type { Cast } from "./cast";
import { doc, slot, type Rendered } from "./render";

export interface Template {
  name: string;
  /** True for documents that hold no identifying data at all. */
  clean?: boolean;
  write(c: Cast): Rendered;
}

const ok = (text: string) => slot("ok", text);

export const TEMPLATES: readonly Template[] = [
  {
    name: "hr-offer-letter",
    write(c) {
      const [cand, hr, boss] = c.people;
      const co = c.companies[0];
      const a = c.ukAddress(0);
      return doc`${co.full}
${c.ukAddress(1).inline}

${cand.hon} ${cand.full}
${a.block}

${c.date()}

Dear ${cand.hon} ${cand.lastOnly},

Offer of employment — Operations Analyst

Following your interview with ${boss.full} last week, I am delighted to offer you the position of Operations Analyst with ${co.short}. Your employment will begin on ${c.date()} and you will report to ${boss.initialled}, ${boss.role}.

Your starting salary will be £38,500 per annum, paid monthly in arrears by bank transfer. Please return the enclosed starter form with your National Insurance number (we have on file ${c.ni()}) and your date of birth, ${c.dob()}, so that payroll can set up your record. Your employee ID will be ${c.ref("employee")}.

This offer is conditional on satisfactory references and on proof of your right to work in the United Kingdom. Please bring your passport (passport no. ${c.passport()}) on your first day.

If you have any questions, please call me on ${c.ukPhone()} or write to ${hr.email(co.domain)}.

Yours sincerely,

${hr.full}
${hr.role}
${co.full}
`;
    },
  },
  {
    name: "service-agreement",
    write(c) {
      const [a, b, w] = c.people;
      const [x, y] = c.companies;
      return doc`SERVICES AGREEMENT

This Agreement is made on ${c.date()} between:

(1) ${x.full}, a company registered in England and Wales with VAT number ${c.vat()}, whose registered office is at ${c.ukAddress(0).inline} (the "Supplier"); and

(2) ${y.full}, whose principal place of business is ${c.usAddress(0).inline} (the "Customer").

1. SERVICES
1.1 The Supplier shall provide the Services described in Schedule 1 with reasonable skill and care.
1.2 The Customer shall pay the Charges within thirty (30) days of the date of each invoice.

2. TERM
2.1 This Agreement shall commence on the Effective Date and continue for an initial term of twenty-four (24) months.

3. NOTICES
3.1 Notices to the Supplier shall be sent to ${a.full}, ${a.role}, at ${a.email(x.domain)}. Notices to the Customer shall be sent to ${b.full} at ${b.email(y.domain)} or by telephone on ${c.usPhone()}.

4. GOVERNING LAW
4.1 This Agreement is governed by the laws of England and Wales.

Signed by ${a.full} for and on behalf of ${x.full}
Signed by ${b.full} on behalf of ${y.full}
Witnessed by ${w.full}
`;
    },
  },
  {
    name: "invoice",
    write(c) {
      const [p] = c.people;
      const [x, y] = c.companies;
      return doc`INVOICE

${x.full}
${c.ukAddress(0).block}
VAT Reg No: ${c.vat()}
Tel: ${c.ukPhone()}

Bill to:
${y.full}
Attn: ${p.full}
${c.ukAddress(1).block}

Invoice no. ${c.ref("invoice")}
Invoice date: ${c.date()}
Customer ref: ${c.ref("customer")}

Description                         Qty    Unit price     Amount
Consultancy — March                  12     £650.00      £7,800.00
Travel and subsistence                1     £412.50        £412.50
Subtotal                                                £8,212.50
VAT at 20%                                              £1,642.50
Total due                                               £9,855.00

Payment within 30 days to account ${c.ref("account")}, sort code ${c.sortCode()}, IBAN ${c.iban()}.
Please quote the invoice number with your payment. Questions to ${p.email(x.domain)}.
`;
    },
  },
  {
    name: "email-thread",
    write(c) {
      const [a, b, d] = c.people;
      const [x, y] = c.companies;
      return doc`From: ${a.full} <${a.email(x.domain)}>
To: ${b.full} <${b.email(y.domain)}>
Cc: ${d.email(x.domain)}
Subject: RE: Q3 delivery schedule

Hi ${b.firstOnly},

Thanks for the update. I spoke to ${d.firstOnly} this morning and we can move the second delivery to the week of ${c.date()}. Could you confirm the loading bay is free? If it is easier, call me on ${c.ukPhone()}.

Best,
${a.firstOnly}

-----Original Message-----
From: ${b.full}
Sent: ${c.date()}
To: ${a.full}
Subject: Q3 delivery schedule

Dear ${a.firstOnly},

Our warehouse at ${c.ukAddress(0).inline} will be closed for stocktaking for two days. Please let me know whether ${x.short} can deliver a day later than planned.

Kind regards,
${b.full}
${b.role} | ${y.full}
Mobile: ${c.ukPhone()}
`;
    },
  },
  {
    name: "board-minutes",
    write(c) {
      const [chair, cfo, sec, guest, absent] = c.people;
      const [co, adv] = c.companies;
      return doc`${co.full}
Minutes of a meeting of the Board of Directors held on ${c.date()} at ${c.ukAddress(0).inline}

Present: ${chair.full} (Chair), ${cfo.full} (Finance Director), ${sec.full} (Company Secretary)
In attendance: ${guest.full} of ${adv.full}
Apologies: ${absent.full}

1. Minutes of the previous meeting
The minutes of the meeting held on ${c.date()} were approved as a true record.

2. Financial report
${cfo.lastOnly} presented the management accounts. Revenue for the quarter was £4.2m against a budget of £3.9m. The Board noted the improved cash position.

3. Refinancing
${guest.lastOnly} summarised the terms offered by the lenders. After discussion the Board resolved that ${chair.firstOnly} ${chair.lastOnly} and ${cfo.initialled} be authorised to negotiate the final terms.

4. Any other business
There being no other business, the Chair closed the meeting.

Signed: ${chair.full}, Chair
`;
    },
  },
  {
    name: "bank-letter",
    write(c) {
      const [cust, officer] = c.people;
      const bank = c.companies[0];
      return doc`${bank.full}
Customer Services, ${c.ukAddress(1).inline}

${cust.hon} ${cust.full}
${c.ukAddress(0).block}

${c.date()}

Your account ending ${ok(c.ref("account").text.slice(-4))}

Dear ${cust.hon} ${cust.lastOnly},

We are writing to confirm that the direct debit you set up on ${c.date()} has been cancelled. Your account number ${c.ref("account")} and sort code ${c.sortCode()} are unchanged, and your IBAN remains ${c.iban()}.

We noticed a payment attempt using your debit card ${c.card()} that you told us you did not recognise. The card has been stopped and a replacement will arrive within five working days.

If you have any questions, please call us on ${c.ukPhone()}, quoting your customer number ${c.ref("customer")}.

Yours sincerely,

${officer.full}
${officer.role}
`;
    },
  },
  {
    name: "insurance-claim",
    write(c) {
      const [holder, handler, witness] = c.people;
      const ins = c.companies[0];
      return doc`${ins.full} — Claims Department

Policy number: ${c.ref("policy")}
Claim reference: ${c.ref("claim")}
Policyholder: ${holder.full}
Date of birth: ${c.dob()}
Address: ${c.ukAddress(0).inline}

Dear ${holder.hon} ${holder.lastOnly},

Thank you for reporting the incident of ${c.date()}. We have appointed ${handler.full} to handle your claim. ${handler.firstOnly} will contact you within two working days on ${c.ukPhone()} or at ${holder.email("example.net")}.

The third-party witness, ${witness.full}, has provided a statement. The vehicle was being driven by you at the time; please send a copy of your driving licence (number ${c.licence(holder)}) so that we can complete our checks.

Your excess under the policy is £250. We will write to you again once the engineer's report has been received.

${handler.full}
Claims Handler
`;
    },
  },
  {
    name: "us-employment-verification",
    write(c) {
      const [emp, hr] = c.people;
      const co = c.companies[1];
      return doc`EMPLOYMENT VERIFICATION

To whom it may concern,

This letter confirms that ${emp.full} has been employed by ${co.full} since ${c.date()} as a Senior Analyst. ${emp.hon} ${emp.lastOnly}'s Social Security Number on our records is ${c.ssn()} and the home address we hold is:

${c.usAddress(0).block}

For further verification please contact ${hr.full}, Human Resources, at ${c.usPhone()} or ${hr.email(co.domain)}.

Sincerely,
${hr.full}
`;
    },
  },
  {
    name: "supplier-onboarding-form",
    write(c) {
      const [contact] = c.people;
      const [co] = c.companies;
      return doc`SUPPLIER ONBOARDING FORM

Legal name: ${co.full}
Trading name: ${co.short}
VAT number: ${c.vat()}
Registered address: ${c.euAddress(0).inline}
Primary contact: ${contact.full}
Email: ${contact.email(co.domain)}
Phone: ${c.euPhone()}

Bank details
Account holder: ${co.full}
IBAN: ${c.iban()}

Payment terms: 45 days end of month
Category: Facilities management
Approved by procurement on ${c.date()}.
`;
    },
  },
  {
    name: "disciplinary-letter",
    write(c) {
      const [emp, mgr, note] = c.people;
      const co = c.companies[0];
      return doc`PRIVATE AND CONFIDENTIAL

${emp.full}
${c.ukAddress(0).block}

${c.date()}

Dear ${emp.firstOnly},

Invitation to a disciplinary hearing

I am writing to invite you to a disciplinary hearing on ${c.date()} at 10:00 in Meeting Room 2. The hearing will be chaired by ${mgr.full}, ${mgr.role}, and ${note.full} from Human Resources will take notes.

The allegation is that on three occasions in March you recorded overtime that was not worked. Copies of the timesheets for employee number ${c.ref("employee")} are enclosed.

You have the right to be accompanied by a colleague or a trade union representative. If you cannot attend, please contact me on ${c.ukPhone()}.

Yours sincerely,
${mgr.full}
for ${co.full}
`;
    },
  },
  {
    name: "loan-agreement",
    write(c) {
      const [borrower, guarantor] = c.people;
      const [lender] = c.companies;
      return doc`LOAN AGREEMENT

Date: ${c.date()}

Lender: ${lender.full}, ${c.ukAddress(1).inline}
Borrower: ${borrower.full}, born ${c.dob()}, of ${c.ukAddress(0).inline}
Guarantor: ${guarantor.full}

1. The Lender agrees to lend the Borrower the sum of £25,000 (the "Loan").
2. The Loan shall be repaid in 60 equal monthly instalments of £482.32 commencing one month after drawdown.
3. Interest accrues at 6.9% per annum, calculated daily.
4. Repayments shall be collected by direct debit from the Borrower's account ${c.ref("account")}, sort code ${c.sortCode()}.
5. The Guarantor guarantees the Borrower's obligations under this Agreement.

Signed by the Borrower: ${borrower.full}
Signed by the Guarantor: ${guarantor.full}
Signed for the Lender by ${c.people[2].full}, Credit Manager
`;
    },
  },
  {
    name: "expense-claim-email",
    write(c) {
      const [a, b] = c.people;
      const co = c.companies[0];
      return doc`Subject: Expense claim — client visit

${b.firstOnly},

Please find attached my expense claim for the client visit to ${co.short} on ${c.date()}. The hotel was booked on my corporate card ${c.card()} and the train tickets on my personal card. The total comes to £684.20.

My employee number is ${c.ref("employee")}. Could the reimbursement go to my usual account?

Thanks,
${a.full}
${a.role}
`;
    },
  },
  {
    name: "tenancy-notice",
    write(c) {
      const [tenant, agent] = c.people;
      const landlordCo = c.companies[0];
      const a = c.ukAddress(0);
      return doc`NOTICE OF RENT INCREASE

To: ${tenant.full}
Property: ${a.inline}

From: ${landlordCo.full} (the Landlord), acting through its agent ${agent.full}

This notice proposes a new rent of £1,150 per calendar month, to take effect from ${c.date()}. The current rent is £1,095 per calendar month.

If you agree to the new rent, you do not need to do anything. If you wish to discuss it, please contact ${agent.firstOnly} on ${c.ukPhone()} or by e-mail at ${agent.email(landlordCo.domain)}.

Tenancy reference: ${c.ref("customer")}
`;
    },
  },
  {
    name: "vendor-email-us",
    write(c) {
      const [a, b] = c.people;
      const [x, y] = c.companies;
      return doc`From: ${a.email(x.domain)}
To: ${b.email(y.domain)}
Subject: Wire instructions

Hello ${b.hon} ${b.lastOnly},

As discussed with ${a.initialled} on our call, please find our updated remittance details below. Our office has moved to ${c.usAddress(1).inline}; the phone number is now ${c.usPhone()} and the fax line ${c.usPhone()} is closed.

Beneficiary: ${x.full}
Account: ${c.ref("account")}

Regards,
${a.full}
Accounts Receivable, ${x.short}
`;
    },
  },
  {
    name: "canada-eu-correspondence",
    write(c) {
      const [a, b] = c.people;
      const [x, y] = c.companies;
      return doc`Dear ${a.full},

Re: Distribution agreement between ${x.full} and ${y.full}

Thank you for your letter. Please note that our Canadian office at ${c.caAddress().inline} will handle the North American shipments, while ${b.full} at ${c.euAddress(1).inline} will remain the contact for European orders (telephone ${c.euPhone()}).

We look forward to signing the agreement when ${b.lastOnly} visits London next month.

Yours faithfully,
${c.people[2].full}
`;
    },
  },
  {
    name: "grievance-outcome",
    write(c) {
      const [emp, inv, appeal] = c.people;
      return doc`Grievance outcome

Employee: ${emp.full} (${c.ref("employee")})
Investigating manager: ${inv.full}

The grievance raised on ${c.date()} concerned the allocation of weekend shifts. ${inv.lastOnly} interviewed four members of the team and reviewed the rota for the last six months. The investigation found that the allocation did not follow the agreed rotation in two of those months.

The grievance is partly upheld. The rota will be reviewed by the Operations Manager and published four weeks in advance.

If you wish to appeal, please write to ${appeal.full} within ten working days of receiving this letter.
`;
    },
  },
  {
    name: "payroll-change-form",
    write(c) {
      const [emp, approver] = c.people;
      return doc`PAYROLL CHANGE FORM

Employee name: ${emp.full}
Employee ID: ${c.ref("employee")}
NI number: ${c.ni()}
Date of birth: ${c.dob()}
Home address: ${c.ukAddress(0).inline}
New bank account: ${c.ref("account")}
Sort code: ${c.sortCode()}
Effective from: ${c.date()}

Approved by: ${approver.full}
`;
    },
  },
  {
    name: "consultancy-contract-us",
    write(c) {
      const [consultant, signer] = c.people;
      const [client] = c.companies;
      return doc`INDEPENDENT CONTRACTOR AGREEMENT

This Independent Contractor Agreement is entered into as of ${c.date()} by and between ${client.full} ("Client") and ${consultant.full}, an individual residing at ${c.usAddress(0).inline} ("Contractor").

1. Services. Contractor shall provide data migration services as described in Exhibit A.
2. Compensation. Client shall pay Contractor USD 145 per hour, invoiced monthly.
3. Taxes. Contractor is responsible for all taxes. Contractor's taxpayer identification (SSN ${c.ssn()}) has been provided on Form W-9.
4. Confidentiality. Contractor shall keep confidential all non-public information of Client.

IN WITNESS WHEREOF, the parties have executed this Agreement.

${client.full}
By: ${signer.full}
Title: Chief Executive Officer

Contractor: ${consultant.full}
`;
    },
  },
  {
    name: "project-update-email",
    write(c) {
      const [a, b, d, e] = c.people;
      const [x] = c.companies;
      return doc`Subject: Weekly project update

Team,

Quick update on the warehouse migration:

- ${b.firstOnly} has finished the stock reconciliation for Site B.
- ${d.full} is waiting on the carrier's quote; chase ${e.hon} ${e.lastOnly} at ${x.short} if nothing arrives by Friday.
- The go-live date remains ${c.date()}.

Risks: the barcode scanners are still on back order. Budget remains within the approved £120,000.

${a.firstOnly}
`;
    },
  },
  {
    name: "reference-letter",
    write(c) {
      const [subject, referee] = c.people;
      const co = c.companies[0];
      return doc`To whom it may concern

Reference for ${subject.full}

I have known ${subject.firstOnly} for four years, during which ${subject.hon === "Mr" ? "he" : "she"} worked in my team at ${co.full} as an Account Manager. ${subject.firstOnly} was reliable, well organised and popular with clients.

I would recommend ${subject.hon} ${subject.lastOnly} without hesitation. Please contact me on ${c.ukPhone()} if you need anything further.

${referee.full}
${referee.role}, ${co.short}
`;
    },
  },
  {
    name: "policy-memo",
    clean: true,
    write(c) {
      return doc`MEMORANDUM

Subject: Updated travel and expenses policy
Date: ${c.date()}

1. Purpose
This memorandum sets out the changes to the Travel and Expenses Policy that take effect from the start of the next financial year.

2. Rail travel
Standard Class is the default for all journeys. First Class may be booked only where the journey exceeds three hours and the fare difference is below £40.

3. Hotels
The nightly limit is £150 in London and £110 elsewhere in the United Kingdom, excluding breakfast. Bookings must be made through the approved travel portal.

4. Meals
Receipts are required for every claim above £10. Alcohol is not reimbursed.

5. Approval
Claims above £1,000 require approval by a Director. Claims are paid in the next monthly payroll run after approval.

Questions about this policy should be raised with the Finance Team.
`;
    },
  },
  {
    name: "standard-terms",
    clean: true,
    write() {
      return doc`GENERAL TERMS AND CONDITIONS OF SALE

1. Definitions
1.1 In these Conditions, "Buyer" means the person who purchases the Goods, "Seller" means the company selling the Goods, and "Contract" means the contract for the sale of the Goods.

2. Price and Payment
2.1 The price of the Goods is the price set out in the Order Confirmation. All prices are exclusive of VAT.
2.2 Payment is due within 30 days of the date of invoice. Interest on late payment accrues at 4% per annum above the Bank of England base rate.

3. Delivery
3.1 Delivery dates are approximate. Time of delivery is not of the essence.
3.2 Risk in the Goods passes to the Buyer on delivery.

4. Limitation of Liability
4.1 The Seller's total liability under the Contract shall not exceed the price paid for the Goods.

5. Governing Law
5.1 The Contract is governed by the law of England and Wales, and the courts of England have exclusive jurisdiction.
`;
    },
  },
  {
    name: "meeting-agenda",
    clean: true,
    write(c) {
      return doc`AGENDA — Quarterly Operations Review

Date: ${c.date()}
Time: 14:00–16:30
Location: Conference Room B, Third Floor

1. Welcome and apologies (5 minutes)
2. Health and Safety update — incident log for Q2 (15 minutes)
3. Warehouse capacity: options for the Peak Season (30 minutes)
4. Fleet replacement programme: Phase 2 costs of £1,250,000 (20 minutes)
5. ISO 9001 surveillance audit — findings and actions (20 minutes)
6. Customer Service metrics: response time target of 4 hours (15 minutes)
7. Any Other Business

Papers will be circulated by Monday. Dial-in details are in the calendar invitation.
`;
    },
  },
  {
    name: "product-notice",
    clean: true,
    write(c) {
      return doc`SERVICE NOTICE

Planned maintenance of the Online Banking Platform

On ${c.date()} between 01:00 and 05:00 GMT, Online Banking and the Mobile App will be unavailable while we upgrade our systems. Card Payments and ATM Withdrawals will not be affected.

What you need to do
Nothing. Standing Orders and Direct Debits due on that day will be processed as normal. If you need to make an urgent payment during the maintenance window, please use Telephone Banking.

Interest rates
From 1 April, the Easy Access Saver rate changes from 3.10% AER to 2.95% AER. Fixed Rate Bonds already opened are not affected.

Section 75 of the Consumer Credit Act 1974 continues to protect purchases between £100 and £30,000 made with a credit card.
`;
    },
  },
  {
    name: "operations-bulletin",
    clean: true,
    write(c) {
      return doc`Operations Bulletin
Issue 14 — ${c.date()}

Warehouse Performance
Pick accuracy reached 99.2% in the quarter, against a target of 98.5%. Order volumes rose by 4,180 units to 126,540.

New Returns Process
From Monday, returns are booked through the Returns Desk rather than by e-mail. Each return receives a case number from the system automatically; please do not create your own.

Fleet Update
Twelve Electric Vans join the fleet in Phase 3. Charging points are being installed in Bay 7 and Bay 9, with a budget of £86,000.

Training Calendar
Forklift Refresher — Tuesday mornings
Manual Handling — first Thursday of the month
Fire Warden Course — by arrangement

Quality Corner
Our ISO 14001 certificate was renewed with no major findings. Thank you all.

Operations Leadership Team
`;
    },
  },
];

/** Documents only in the held-out split: kinds the finders were not tuned on. */
export const HELD_OUT_ONLY: readonly Template[] = [
  {
    name: "settlement-agreement",
    write(c) {
      const [emp, adviser] = c.people;
      const [co, firm] = c.companies;
      return doc`SETTLEMENT AGREEMENT

THIS AGREEMENT is dated ${c.date()}

PARTIES
(1) ${co.full} of ${c.ukAddress(1).inline} (the "Employer")
(2) ${emp.full} of ${c.ukAddress(0).inline} (the "Employee")

1. The Employee's employment terminated on ${c.date()} (the "Termination Date").
2. The Employer shall pay the Employee £18,000 as compensation for loss of office, without deduction of tax under section 401 of the Income Tax (Earnings and Pensions) Act 2003, within 14 days.
3. The payment shall be made to the Employee's bank account ${c.ref("account")} (sort code ${c.sortCode()}).
4. The Employee confirms that ${emp.hon === "Mr" ? "he" : "she"} has received advice from ${adviser.full} of ${firm.full}, a relevant independent adviser.

Employee NI number: ${c.ni()}

Signed by ${emp.full}
Signed for and on behalf of the Employer by ${c.people[2].full}
`;
    },
  },
  {
    name: "customer-complaint",
    write(c) {
      const [cust, rep] = c.people;
      const co = c.companies[0];
      return doc`Dear ${co.short} customer services,

I am writing to complain about the handling of my order ${c.ref("customer")}. I ordered a washing machine on ${c.date()} and paid with my card ending ${ok(c.card().text.slice(-4))}. Delivery to ${c.ukAddress(0).inline} was promised for the following week but nothing has arrived.

I have called ${c.ukPhone()} four times and spoke to ${rep.firstOnly}, who promised a call back that never came.

Please refund the full amount or deliver within seven days.

${cust.full}
${cust.email("example.org")}
${c.ukPhone()}
`;
    },
  },
];


/** Tuning only, cast from the varied-origin pool: introductions, schedules and sign-offs full of names. */
export const VARIED_TUNING_ONLY: readonly Template[] = [
  {
    name: "team-introduction-email",
    write(c) {
      const [lead, a, b, d, e] = c.people;
      const co = c.companies[0];
      return doc`Subject: Welcome to the new starters

Hello all,

Please join me in welcoming four colleagues who start in the Operations team on Monday.

${a.full} joins us as ${a.role} from a logistics background. ${a.firstOnly} will sit with the planning desk on the second floor.
${b.full} takes over supplier onboarding; ${b.firstOnly} can be reached on ${c.ukPhone()}.
${d.full} (${d.email(co.domain)}) will look after the customer returns process.
${e.hon} ${e.lastOnly} joins the finance side and will run month-end with ${d.firstOnly}.

Lunch is booked for Wednesday at 12:30 in the main meeting room. Do say hello.

Many thanks,
${lead.firstOnly}

${lead.full}
${lead.role}, ${co.full}
`;
    },
  },
  {
    name: "interview-schedule",
    write(c) {
      const [chair, p1, p2, p3, p4] = c.people;
      const co = c.companies[0];
      return doc`${co.full}
Interview schedule — Senior Analyst

Panel: ${chair.full} (chair), ${p4.full}
Room: Boardroom 2

09:30  ${p1.full}
10:30  ${p2.full}
11:30  ${p3.hon} ${p3.lastOnly}

Notes for the panel: ${p1.firstOnly} has asked for a short break after the presentation. ${p2.firstOnly} is joining by video; the link was sent to ${p2.email("example.org")}. Please return your scoring sheets to ${chair.firstOnly} by the end of the day.
`;
    },
  },
  {
    name: "signed-minutes-extract",
    write(c) {
      const [chair, sec, a, b] = c.people;
      const co = c.companies[0];
      return doc`Extract from the minutes of the Audit Committee of ${co.full} held on ${c.date()}

Present: ${chair.full} (Chair), ${a.full}, ${b.full}
In attendance: ${sec.full} (Secretary)

1. The Committee noted the external auditor's letter. ${a.firstOnly} asked whether the stock count findings had been closed; ${b.hon} ${b.lastOnly} confirmed that they had.
2. The Committee approved the internal audit plan for the coming year.

Certified a true extract.

Signed by ${sec.full}
Company Secretary
`;
    },
  },
];
